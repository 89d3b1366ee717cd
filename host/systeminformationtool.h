#pragma once

#include <QString>

#include <optional>
#include <utility>

// Where the system's information program is, if it has one. The system records it in two
// places, looked at in turn: the program's full path, then the folder it is installed in.
class SystemInformationTool
{
public:
    enum class Place
    {
        // The program's full path, started as it is.
        ProgramPath,
        // The folder the program is installed in; programFile() is appended to it.
        ProgramFolder,
    };

    // How a place answered.
    enum class Outcome
    {
        // The place is recorded.
        Found,
        // The place is not recorded, or cannot be read: the next place may tell.
        Missing,
        // The place is recorded with nothing in it: the lookup ends here.
        Failed,
    };

    struct Answer
    {
        Outcome outcome = Outcome::Missing;
        // What a found place holds; none when it holds something other than text.
        std::optional<QString> text;

        static Answer found(QString text) { return {Outcome::Found, std::move(text)}; }
        static Answer foundWithoutText() { return {Outcome::Found, std::nullopt}; }
        static Answer missing() { return {Outcome::Missing, std::nullopt}; }
        static Answer failed() { return {Outcome::Failed, std::nullopt}; }

        bool operator==(const Answer &) const = default;
    };

    virtual ~SystemInformationTool() = default;

    // What the system records at `place`.
    [[nodiscard]] virtual Answer find(Place place) = 0;

    // The program's file name with the path separator in front of it.
    [[nodiscard]] virtual QString programFile() const = 0;
};
