#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

/** A fresh, empty folder set as HOME while the object lives, and removed with it.
    Everything that touches the user's folders (the library file, the
    application-data folder) must see a home of its own, never the user's; create
    it before anything asks for those folders. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ombrelune-home-XXXXXX").string();

        if (::mkdtemp (pattern.data()) == nullptr)
            std::abort();

        path = pattern;
        ::setenv ("HOME", path.c_str(), 1);
    }

    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

private:
    std::filesystem::path path;
};
