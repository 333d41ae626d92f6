// Runs a fuzz target over files, the way libFuzzer runs it over a corpus, for
// builds without libFuzzer. Arguments are files or folders (searched recursively).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Defined by the fuzz target this file is linked with.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
// Returns the number of failures to add, 0 or 1. That covers unreadable files only: a target that
// finds a problem aborts, which ends the whole replay at that input.
int replayFile (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);

    if (! in)
    {
        std::fprintf (stderr, "cannot read %s\n", path.c_str());
        return 1;
    }

    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput (reinterpret_cast<const uint8_t*> (bytes.data()), bytes.size());
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    int failures = 0;
    int inputs = 0;

    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path argument (argv[i]);

        if (std::filesystem::is_directory (argument))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator (argument))
            {
                if (entry.is_regular_file())
                {
                    failures += replayFile (entry.path());
                    ++inputs;
                }
            }
        }
        else
        {
            failures += replayFile (argument);
            ++inputs;
        }
    }

    std::printf ("replayed %d inputs\n", inputs);
    // Having replayed nothing counts as a failure, so an empty folder or a missing argument cannot
    // pass as success. Unreadable files are included in the count.
    return failures == 0 && inputs > 0 ? 0 : 1;
}
