#pragma once

class MessageReporter;
class ProgramLauncher;
class Registry;

// The host services the About window works through. The program passes the real ones; tests
// pass their own.
struct AboutHost
{
    Registry &registry;
    ProgramLauncher &launcher;
    MessageReporter &reporter;
};
