/*
 * Builds the argument list: on Windows from the application object once one exists, otherwise from
 * argv, each decoded with DecodeNativeName.
 */
#include "programarguments.h"

#include "nativename.h"

#include <QCoreApplication>

QStringList ProgramArguments(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    if (QCoreApplication::instance())
        return QCoreApplication::arguments();
#endif
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(DecodeNativeName(QByteArray(argv[i])));
    return arguments;
}
