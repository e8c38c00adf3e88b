#pragma once

// Test doubles for the game's random source, boxes and window.

#include "host.h"
#include "random.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace zorvane::testing {

// Hands out the draws a test scripts, in order. Running out is a test fault.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}

    void randomize() override { ++randomizeCalls; }
    double rnd() override {
        if (draws_.empty()) throw std::logic_error("the game drew more random numbers than the test scripted");
        const double r = draws_.front();
        draws_.pop_front();
        ++drawn;
        return r;
    }

    // The draw r that gives the whole number k (1 to n) as floor(n * r) + 1.
    static double pick(int k, int n) { return (k - 0.5) / n; }
    void push(double r) { draws_.push_back(r); }
    // Scripts the draw of a reel stop or an offer, 1 to 10.
    void pushTen(int k) { push(pick(k, 10)); }
    // Scripts the nudge count, 1 to 3.
    void pushNudges(int k) { push(pick(k, 3)); }
    std::size_t left() const { return draws_.size(); }

    int randomizeCalls = 0;
    int drawn = 0;

private:
    std::deque<double> draws_;
};

// Answers the boxes as a test scripts them and records what was asked.
class ScriptedDialogs final : public Dialogs {
public:
    struct Asked {
        std::string prompt;
        std::string title;
    };

    bool askYesNo(std::string_view prompt, std::string_view title) override {
        asked.push_back({std::string(prompt), std::string(title)});
        if (yesNo.empty()) throw std::logic_error("an unscripted question was asked: " + std::string(prompt));
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    std::string askText(std::string_view prompt, std::string_view title) override {
        asked.push_back({std::string(prompt), std::string(title)});
        if (texts.empty()) throw std::logic_error("an unscripted text box was opened: " + std::string(prompt));
        std::string answer = texts.front();
        texts.pop_front();
        return answer;
    }

    std::deque<bool> yesNo;
    std::deque<std::string> texts;
    std::vector<Asked> asked;
};

class CountingDesktop final : public Desktop {
public:
    void minimize() override { ++minimized; }
    void unload() override { ++unloaded; }
    int minimized = 0;
    int unloaded = 0;
};

// A program folder of its own with a reels folder, removed at the end.
class ReelFolder {
public:
    explicit ReelFolder(const std::string& strip1 = "0123456780", const std::string& strip2 = "0123456780",
                        const std::string& strip3 = "0123456780") {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zorvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::create_directories(path_ / "reels");
        write(1, strip1 + "\n");
        write(2, strip2 + "\n");
        write(3, strip3 + "\n");
    }
    ~ReelFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ReelFolder(const ReelFolder&) = delete;
    ReelFolder& operator=(const ReelFolder&) = delete;

    std::string folder() const { return path_.string(); }
    std::filesystem::path file(int reel) const { return path_ / "reels" / ("reel" + std::to_string(reel) + ".dat"); }
    void write(int reel, const std::string& contents) const {
        std::ofstream(file(reel), std::ios::binary | std::ios::trunc) << contents;
    }

private:
    std::filesystem::path path_;
};

} // namespace zorvane::testing
