#pragma once

class MessageReporter;
class ProgramLauncher;
class SystemInformationTool;

// The host services the About window works through. The program passes the real ones; tests
// pass their own.
struct AboutHost
{
    SystemInformationTool &systemInformation;
    ProgramLauncher &launcher;
    MessageReporter &reporter;
};
