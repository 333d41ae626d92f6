// Saves of the library on a file system that is really full: a 64 KiB tmpfs of a
// child process's own (in a mount namespace of its own), or, where mounting is not
// permitted, a child process whose files may not grow past a limit. At every fill
// level the file is afterwards either the complete new library or the complete old
// one, and the save's result says which.

#include "processor/CapturedLog.h"
#include "processor/LibraryNames.h"

#include "processor/LibraryDocument.h"
#include "processor/LibraryFile.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace
{
const char* const rootVariable = "OMBRELUNE_FULL_DISK_ROOT";
const char* const modeVariable = "OMBRELUNE_FULL_DISK_MODE";
const char* const mountedMode = "tmpfs";
const char* const limitedMode = "file-size-limit";
const char* const childTest = "LibraryFileOnAFullDisk.DISABLED_EveryFillLevelInAChildProcess";

constexpr long tmpfsMagic = 0x01021994;
constexpr juce::int64 tmpfsSize = 64 * 1024;
constexpr juce::int64 pageSize = 4096;

struct ChildRun
{
    int status = -1;
    std::string output;
    std::string mode;
};

std::vector<char*> pointersTo (std::vector<std::string>& strings)
{
    std::vector<char*> pointers;

    for (auto& s : strings)
        pointers.push_back (s.data());

    pointers.push_back (nullptr);
    return pointers;
}

/** Runs the child test in a new process. When `tryMount` is set the child first gets
    a mount namespace of its own with a small tmpfs on `root`; if that is refused, it
    runs with the file size limit instead. */
ChildRun runChild (const std::string& root, bool tryMount)
{
    // Everything is prepared before fork: between fork and exec only system calls.
    std::vector<std::string> arguments { std::filesystem::read_symlink ("/proc/self/exe").string(),
                                         "--gtest_also_run_disabled_tests",
                                         std::string ("--gtest_filter=") + childTest };
    std::vector<std::string> mountedEnvironment;

    for (auto** variable = environ; *variable != nullptr; ++variable)
        mountedEnvironment.emplace_back (*variable);

    mountedEnvironment.push_back (std::string (rootVariable) + "=" + root);
    auto limitedEnvironment = mountedEnvironment;
    mountedEnvironment.push_back (std::string (modeVariable) + "=" + mountedMode);
    limitedEnvironment.push_back (std::string (modeVariable) + "=" + limitedMode);

    auto argv = pointersTo (arguments);
    auto mountedEnvp = pointersTo (mountedEnvironment);
    auto limitedEnvp = pointersTo (limitedEnvironment);
    const auto options = std::string ("size=") + std::to_string (tmpfsSize) + ",mode=0700";

    int pipeEnds[2];

    if (::pipe (pipeEnds) != 0)
        return {};

    const auto pid = ::fork();

    if (pid == 0)
    {
        ::dup2 (pipeEnds[1], 1);
        ::dup2 (pipeEnds[1], 2);
        ::close (pipeEnds[0]);

        // A write past the size limit fails with an error instead of ending the process.
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction (SIGXFSZ, &ignore, nullptr);

        auto* envp = limitedEnvp.data();

        if (tryMount && ::unshare (CLONE_NEWNS) == 0
            && ::mount ("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount ("tmpfs", root.c_str(), "tmpfs", 0, options.c_str()) == 0)
            envp = mountedEnvp.data();

        ::execve (argv[0], argv.data(), envp);
        ::_exit (127);
    }

    ::close (pipeEnds[1]);
    ChildRun run;
    char buffer[4096];

    for (ssize_t n; (n = ::read (pipeEnds[0], buffer, sizeof (buffer))) > 0;)
        run.output.append (buffer, static_cast<size_t> (n));

    ::close (pipeEnds[0]);
    ::waitpid (pid, &run.status, 0);

    for (const auto* mode : { mountedMode, limitedMode })
        if (run.output.find (std::string ("fill mode: ") + mode) != std::string::npos)
            run.mode = mode;

    return run;
}

//==============================================================================
Melody makeEntry (int index)
{
    Melody entry;
    entry.name = "Liquid Groove " + juce::String (index) + " G Minor 05 / Mar / 26";
    entry.creationTime = 1700000000000 + index;

    for (int i = 0; i < 3; ++i)
        entry.notes.add ({ i * 0.75, 0.5, 36 + i, 100 });

    return entry;
}

juce::Array<Melody> makeLibrary (int numEntries)
{
    juce::Array<Melody> library;

    for (int i = 0; i < numEntries; ++i)
        library.add (makeEntry (i));

    return library;
}

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

/** Takes space on the file system, or limits the size a file may reach, while it lives. */
class Fill
{
public:
    Fill (const juce::File& root, bool mounted, juce::int64 amount) : filler (root.getChildFile ("filler"))
    {
        if (mounted)
        {
            // As much of it as fits: at the highest levels the disk is full before it ends.
            juce::FileOutputStream out (filler);
            out.writeRepeatedByte (0, static_cast<size_t> (amount));
        }
        else
        {
            limit (static_cast<rlim_t> (amount));
        }
    }

    ~Fill()
    {
        limit (RLIM_INFINITY);
        filler.deleteFile();
    }

private:
    static void limit (rlim_t size)
    {
        rlimit limits {};
        ::getrlimit (RLIMIT_FSIZE, &limits);
        limits.rlim_cur = size;
        ::setrlimit (RLIMIT_FSIZE, &limits);
    }

    juce::File filler;
};
} // namespace

TEST (LibraryFileOnAFullDisk, EveryFillLevelKeepsTheNewOrTheOldLibraryWhole)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    for (const bool tryMount : { true, false })
    {
        const auto root = home.getChildFile (tryMount ? "full-disk-mounted" : "full-disk-limited");
        ASSERT_TRUE (root.createDirectory());

        const auto run = runChild (root.getFullPathName().toStdString(), tryMount);

        // A mount that is refused falls back to the size limit, so the check runs either way.
        EXPECT_TRUE (run.mode == limitedMode || (tryMount && run.mode == mountedMode)) << run.output;
        std::cout << "full disk by " << run.mode << std::endl;
        EXPECT_TRUE (WIFEXITED (run.status) && WEXITSTATUS (run.status) == 0) << run.output;
        EXPECT_NE (run.output.find ("[  PASSED  ] 1 test."), std::string::npos) << run.output;
        root.deleteRecursively();
    }
}

TEST (LibraryFileOnAFullDisk, DISABLED_EveryFillLevelInAChildProcess)
{
    const char* const rootPath = std::getenv (rootVariable);
    const char* const modePath = std::getenv (modeVariable);
    ASSERT_NE (rootPath, nullptr);
    ASSERT_NE (modePath, nullptr);

    const juce::File root (rootPath);
    const bool mounted = std::string (modePath) == mountedMode;
    ::signal (SIGXFSZ, SIG_IGN);
    std::cout << "fill mode: " << modePath << std::endl;

    if (mounted)
    {
        struct statfs info
        {
        };
        ASSERT_EQ (::statfs (rootPath, &info), 0);
        ASSERT_EQ (static_cast<long> (info.f_type), tmpfsMagic);
        ASSERT_EQ (static_cast<juce::int64> (info.f_blocks) * static_cast<juce::int64> (info.f_bsize), tmpfsSize);
    }

    ::setenv ("HOME", rootPath, 1);
    const auto file = LibraryFile::locate();
    ASSERT_TRUE (file.has_value());

    const auto oldLibrary = makeLibrary (40);
    auto newLibrary = oldLibrary;
    newLibrary.add (makeEntry (40));
    const auto newSize = static_cast<juce::int64> (LibraryDocument::write (newLibrary).getSize());

    // The whole range from room for everything to no room at all: pages of a full
    // tmpfs, or file sizes around the new file's.
    std::vector<juce::int64> levels;

    for (juce::int64 amount = 0; amount <= (mounted ? tmpfsSize : newSize + pageSize); amount += (mounted ? pageSize : newSize / 16))
        levels.push_back (amount);

    if (! mounted)
        for (const auto edge : { newSize - 1, newSize, newSize + 1, juce::int64 { 1 } })
            levels.push_back (edge);

    int written = 0;
    int kept = 0;

    for (const auto level : levels)
    {
        SCOPED_TRACE ("fill level " + std::to_string (level));
        file->getParentDirectory().deleteRecursively();

        auto previous = oldLibrary;
        ASSERT_TRUE (LibraryFile().save (previous).written);
        const auto oldContent = contentOf (*file);

        LibraryFile saver;
        juce::Array<Melody> library;
        saver.load (library);
        ASSERT_EQ (library.size(), 40);
        library.add (makeEntry (40));

        CapturedLog log;
        LibrarySaveResult result;
        {
            const Fill fill (root, mounted, level);
            result = saver.save (library);
        }

        const auto content = contentOf (*file);
        const auto onDisk = LibraryDocument::read (content.getData(), content.getSize());
        ASSERT_TRUE (onDisk.has_value()) << "the file no longer reads";

        if (result.written)
        {
            ++written;
            EXPECT_EQ (namesOf (*onDisk), namesOf (newLibrary));
            EXPECT_TRUE (log.lines.isEmpty());
        }
        else
        {
            ++kept;
            EXPECT_TRUE (content == oldContent) << "the old file changed";
            EXPECT_EQ (log.lines, juce::StringArray ("Failed to write basslines to file!"));
            EXPECT_EQ (namesOf (library), namesOf (newLibrary)) << "the change was lost in memory";
        }

        EXPECT_EQ (file->getParentDirectory().findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "a temporary file was left";
    }

    EXPECT_GT (written, 0);
    EXPECT_GT (kept, 0);
    std::cout << written << " saves written, " << kept << " refused" << std::endl;

    // A library that cannot be read stays where it is when the new one does not fit.
    file->getParentDirectory().deleteRecursively();
    ASSERT_TRUE (file->getParentDirectory().createDirectory());
    ASSERT_TRUE (file->replaceWithText ("<SavedMelodies><Melody"));
    LibraryFile saver;
    juce::Array<Melody> library;
    saver.load (library);
    library.add (makeEntry (1));
    LibrarySaveResult result;
    {
        const Fill fill (root, mounted, mounted ? tmpfsSize : 0);
        result = saver.save (library);
    }

    EXPECT_FALSE (result.written);
    EXPECT_EQ (result.movedAside, juce::File());
    EXPECT_EQ (file->loadFileAsString(), "<SavedMelodies><Melody");
    ASSERT_TRUE (saver.getUnreadableAtLoad().has_value());
    EXPECT_FALSE (saver.getUnreadableAtLoad()->keptAt.exists());
}
