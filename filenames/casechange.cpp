/*
 * Derives a temporary name from the first sixteen hex digits of a SHA-1 of the new name's native
 * bytes, plus the attempt number.
 */
#include "casechange.h"

#include "nativename.h"

#include <QCryptographicHash>

QString CaseChangeTemporaryName(const QString &newName, int attempt)
{
    const QByteArray digest =
        QCryptographicHash::hash(EncodeNativeName(newName), QCryptographicHash::Sha1).toHex();
    return QStringLiteral(".tarvik-%1-%2.tmp")
        .arg(QString::fromLatin1(digest.left(16)))
        .arg(attempt);
}
