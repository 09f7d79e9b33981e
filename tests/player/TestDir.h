#pragma once
#include <unistd.h>

#include <cstdlib>
#include <string>

// A fresh temporary folder for one test binary, removed at the end.
class TestDir {
public:
    TestDir() {
        char pattern[] = "/tmp/velmor-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
    }
    ~TestDir() {
        if (path_ != "/tmp") std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
