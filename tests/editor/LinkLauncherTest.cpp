#include "editor/LinkLauncher.h"
#include "editor/EditorFixture.h"
#include "editor/EditorMenus.h"
#include "editor/EditorTestSupport.h"
#include "editor/WebLinks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** PATH set to the given folders while it lives. */
class ScopedPath
{
public:
    explicit ScopedPath (const juce::String& path)
    {
        // The text is copied before setenv runs, because the pointer from getenv may not outlive a
        // change to the variable.
        if (const auto* old = std::getenv ("PATH"))
            previous = old;

        ::setenv ("PATH", path.toRawUTF8(), 1);
    }

    ~ScopedPath() { ::setenv ("PATH", previous.toRawUTF8(), 1); }

private:
    juce::String previous;
};

/** A folder with a stand-in xdg-open that writes its argument count and
    arguments, one a line, to a file beside it, and the numbers of the
    descriptors it was started with to another. */
class FakeXdgOpen
{
public:
    FakeXdgOpen()
    {
        folder.createDirectory();
        const auto script = folder.getChildFile ("xdg-open");
        const auto quoted = [] (const juce::File& file)
        { return "'" + file.getFullPathName() + "'"; };
        // The arguments go to a temporary file that is then renamed, so whoever waits for the
        // record never reads it half written. The descriptors are written before that, and are
        // complete once the record exists.
        const auto temporary = quoted (record.withFileExtension ("tmp"));
        // ls and mv are called by full path because PATH may hold nothing but this folder while
        // the script runs. The argument count comes first, so an address split in two would show
        // as 2.
        const juce::StringArray lines { "#!/bin/sh",
                                        "/bin/ls /proc/$$/fd > " + quoted (descriptors),
                                        "printf '%s\\n' \"$#\" \"$@\" > " + temporary,
                                        "/bin/mv " + temporary + " " + quoted (record) };
        script.replaceWithText (lines.joinIntoString ("\n") + "\n", false, false, "\n");
        script.setExecutePermission (true);
    }

    ~FakeXdgOpen() { folder.deleteRecursively(); }

    /** The lines it wrote, once it has run; empty if it never does. */
    juce::StringArray waitForArguments() const
    {
        // The launch does not wait for the script, so this looks every 5 ms, 2000 times at most,
        // which is about ten seconds.
        for (int i = 0; i < 2000 && ! record.existsAsFile(); ++i)
            juce::Thread::sleep (5);

        return juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
    }

    // Has to stay ahead of the two files below: members are initialised in the order of
    // declaration, and both paths are built from this one.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("ombrelune-xdg-open", "");
    const juce::File record = folder.getChildFile ("arguments");
    const juce::File descriptors = folder.getChildFile ("descriptors");
};

/** True when this process has no child, running or a zombie. */
bool hasNoChildProcess()
{
    // With WNOHANG, waitpid gives 0 for a child still running and a process number for a zombie,
    // which it also reaps. Only -1 with ECHILD means there is no child at all.
    return ::waitpid (-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}
} // namespace

TEST (LinkLauncher, HostileOrForeignAddressesLaunchNothing)
{
    // Covers characters with a meaning to a shell or in markup, control characters, broken percent
    // escapes, non-ASCII hosts, other schemes, missing hosts, user names, malformed ports and
    // leading dashes. The last address exceeds the length limit by exactly its prefix.
    const juce::String hostile[] = {
        "",
        "https://example.invalid/a b",
        "https://example.invalid/\"quoted\"",
        "https://example.invalid/'quoted'",
        "https://example.invalid/$(touch x)",
        "https://example.invalid/`id`",
        "https://example.invalid/a\\b",
        "https://example.invalid/<script>",
        "https://example.invalid/line\nbreak",
        "https://example.invalid/\ttab",
        "https://example.invalid/\x7f",
        "https://example.invalid/%zz",
        "https://example.invalid/%2",
        juce::String::fromUTF8 ("https://ex\xc3\xa4mple.invalid/"),
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JAVASCRIPT://example.invalid/%0aalert(1)",
        "mailto:someone@example.invalid",
        "ftp://example.invalid/",
        "http:/example.invalid",
        "https://",
        "https:///path",
        "https://user@example.invalid/",
        "https://example.invalid:/",
        "https://example.invalid:123456/",
        "https://example.invalid:80:80/",
        "https://-option.invalid/",
        "-https://example.invalid/",
        "https://example.invalid/" + juce::String::repeatedString ("a", LinkLauncher::maxAddressLength),
    };

    ombrelune_test::RecordingLauncher launcher;

    for (auto& address : hostile)
    {
        SCOPED_TRACE (address);
        EXPECT_FALSE (LinkLauncher::isOpenable (address));
        // open() has to refuse by itself, so a caller that never asks isOpenable() launches
        // nothing either.
        EXPECT_FALSE (LinkLauncher::open (address));
    }

    EXPECT_TRUE (launcher.opened.isEmpty()) << launcher.opened.joinIntoString ("\n");
}

TEST (LinkLauncher, AValidAddressReachesTheLauncherAsItIs)
{
    // The addresses built into the program must pass the same rules, or its own menu links would
    // not open.
    const auto build = WebLinks::fromBuild();
    const juce::String valid[] = {
        "https://example.invalid/page",
        "http://127.0.0.1:8080/x?a=1&b=2;c=3#top",
        "HTTPS://EXAMPLE.INVALID/DOWNLOAD.",
        "https://example.invalid/with%20space",
        "https://example.invalid",
        build.manual,
        build.updates,
        build.music,
        build.profile,
    };

    ombrelune_test::RecordingLauncher launcher;

    for (auto& address : valid)
    {
        SCOPED_TRACE (address);
        launcher.opened.clear();
        EXPECT_TRUE (LinkLauncher::open (address));
        // The launcher gets the text unchanged: capitals, the final dot and percent escapes are
        // not normalised.
        EXPECT_EQ (launcher.opened, juce::StringArray (address));
    }

    // A valid address whose launch fails must still be reported as false, so that the caller can
    // tell the user.
    launcher.succeeds = false;
    EXPECT_FALSE (LinkLauncher::open (valid[0]));
}

TEST (LinkLauncher, OnlyHttpsLinksToTheServiceHostCountAsServiceLinks)
{
    ServiceSettings service;
    service.baseUrl = "https://bassline-service.invalid";

    // The host is compared whole and without regard to case. Having the service's name as a
    // prefix, in the path or before an @ does not count, and neither does another port or plain
    // http.
    const std::pair<const char*, bool> cases[] = {
        { "https://bassline-service.invalid/download", true },
        { "https://BASSLINE-SERVICE.INVALID/Download.", true },
        { "https://bassline-service.invalid", true },
        { "http://bassline-service.invalid/download", false },
        { "https://bassline-service.invalid.example.invalid/", false },
        { "https://example.invalid/bassline-service.invalid", false },
        { "https://bassline-service.invalid@example.invalid/", false },
        { "https://bassline-service.invalid:8443/", false },
        { "https://bassline-service.invalid/$(reboot)", false },
    };

    for (auto [address, expected] : cases)
        EXPECT_EQ (LinkLauncher::isServiceLink (address, service), expected) << address;

    // The link must be https even when the service itself is set up with http, and the port
    // belongs to the match: 8080 fits, a link without a port does not.
    service.baseUrl = "http://127.0.0.1:8080";
    EXPECT_TRUE (LinkLauncher::isServiceLink ("https://127.0.0.1:8080/x", service));
    EXPECT_FALSE (LinkLauncher::isServiceLink ("https://127.0.0.1/x", service));

    service.baseUrl = "not an address";
    EXPECT_FALSE (LinkLauncher::isServiceLink ("https://bassline-service.invalid/", service));
}

TEST (LinkLauncher, XdgOpenGetsTheAddressAsItsOneArgumentAndLeavesNoChild)
{
    const FakeXdgOpen fake;
    const ScopedPath path ("relative/folder:" + fake.folder.getFullPathName());
    const juce::String address = "https://example.invalid/a?b=1&c=2;d#e";

    // A child left from elsewhere would make the checks below fail for a reason unrelated to the
    // launch.
    ASSERT_TRUE (hasNoChildProcess());
    EXPECT_TRUE (LinkLauncher::launchWithXdgOpen (address));
    // Checked straight after the call, when the script may still be running: it must not be a
    // child of this process, or the host would have to reap it later.
    EXPECT_TRUE (hasNoChildProcess());

    EXPECT_EQ (fake.waitForArguments(), juce::StringArray ("1", address));
    EXPECT_TRUE (hasNoChildProcess());
}

TEST (LinkLauncher, XdgOpenHoldsNoneOfTheFilesTheHostHasOpen)
{
    const FakeXdgOpen fake;
    const ScopedPath path (fake.folder.getFullPathName());

    // A file the host holds open, as a plug-in host holds its devices and
    // sockets, at a number the stand-in's shell does not use itself.
    juce::TemporaryFile held;
    ASSERT_TRUE (held.getFile().create());
    const auto opened = ::open (held.getFile().getFullPathName().toRawUTF8(), O_RDONLY);
    ASSERT_GE (opened, 0);
    // F_DUPFD gives the lowest free number from 200 up and leaves close-on-exec off, so the copy
    // would pass into the started program unless the launcher keeps it out.
    const auto inherited = ::fcntl (opened, F_DUPFD, 200);
    ::close (opened);
    ASSERT_GE (inherited, 200);

    EXPECT_TRUE (LinkLauncher::launchWithXdgOpen ("https://example.invalid/"));
    ::close (inherited);
    // Two lines, the count and the address. Waiting for them also ensures that the descriptor list
    // read next is finished.
    ASSERT_EQ (fake.waitForArguments().size(), 2);

    const auto started = juce::StringArray::fromLines (fake.descriptors.loadFileAsString().trim());
    // An empty list would satisfy the next check without showing anything.
    ASSERT_FALSE (started.isEmpty());
    EXPECT_FALSE (started.contains (juce::String (inherited))) << started.joinIntoString (" ");
    EXPECT_TRUE (hasNoChildProcess());
}

TEST (LinkLauncher, WithoutAnXdgOpenOnTheAbsolutePathLaunchingFails)
{
    const FakeXdgOpen fake;
    const auto empty = fake.folder.getChildFile ("empty");
    ASSERT_TRUE (empty.createDirectory());

    // The stand-in lies in the working folder, which only relative PATH entries
    // would reach.
    const juce::File previous = juce::File::getCurrentWorkingDirectory();
    fake.folder.setAsCurrentWorkingDirectory();

    for (auto& entries : { empty.getFullPathName(), juce::String ("."), juce::String (":") })
    {
        const ScopedPath path (entries);
        EXPECT_FALSE (LinkLauncher::launchWithXdgOpen ("https://example.invalid/")) << entries;
    }

    previous.setAsCurrentWorkingDirectory();
    EXPECT_TRUE (hasNoChildProcess());
    EXPECT_FALSE (fake.record.existsAsFile());
}

TEST (LinkLauncher, TheWindowOpensLinksOnlyThroughTheLauncherAndHostileTextStaysText)
{
    ombrelune_test::EditorFixture fixture;
    auto& editor = fixture.open();

    {
        ombrelune_test::RecordingLauncher launcher;
        editor.showAlert ("Links", "Run http://example.invalid/$(touch x) or file:///etc/passwd, javascript:alert(1) or https://example.invalid/`id` then https://example.invalid/page");
        auto& alert = *editor.alerts.getCurrentAlert();
        ASSERT_EQ (alert.getLinks().size(), 1);
        EXPECT_EQ (alert.getLinks()[0].url, "https://example.invalid/page");

        // Presses all over the text: only the one valid link reaches the launcher.
        const auto panel = alert.getPanelBounds();

        // A grid of presses 3 pixels apart down and 4 across, kept clear of the panel's edges. A
        // press may close the alert, hence the check before each use of it.
        for (int y = panel.getY() + 45; y < panel.getBottom() - 45; y += 3)
            for (int x = panel.getX() + 20; x < panel.getRight() - 20; x += 4)
                if (editor.alerts.isShowing())
                    alert.mouseDown (ombrelune_test::mouseAt (alert, { x, y }));

        ASSERT_FALSE (launcher.opened.isEmpty());
        // Many grid points fall on the same link, so repeats are dropped to leave the distinct
        // addresses.
        launcher.opened.removeDuplicates (false);
        EXPECT_EQ (launcher.opened, juce::StringArray ("https://example.invalid/page"));
        alert.dismiss();
    }

    // The manual through the real launcher: xdg-open gets it as its one argument.
    const FakeXdgOpen fake;
    const ScopedPath path (fake.folder.getFullPathName());
    ASSERT_TRUE (hasNoChildProcess());
    editor.mainMenuItemChosen (EditorMenus::manualItem);
    EXPECT_EQ (fake.waitForArguments(), juce::StringArray ("1", WebLinks::fromBuild().manual));
    EXPECT_TRUE (hasNoChildProcess());
    EXPECT_FALSE (editor.alerts.isShowing()) << "opened, so nothing to say";

    fixture.close();
}
