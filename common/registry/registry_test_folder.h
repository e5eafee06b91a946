/*
 * Gives each test its own empty folder under the system temporary directory, created in SetUp and
 * removed with its contents in TearDown. File builds paths inside it, and WriteText and ReadText
 * move bytes to and from files unchanged, in binary mode.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace paloma {

// A fresh temporary folder per test, removed afterwards.
class TestFolder : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "paloma-" + std::string(test->test_suite_name()) + "-" + test->name() +
                           "-" + std::to_string(::getpid());
        // Parameterized test names hold '/', which would otherwise make nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        folder_ = std::filesystem::temp_directory_path() / name;
        // Clears anything left by an earlier run that produced the same name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

}  // namespace paloma
