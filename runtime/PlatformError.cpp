// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformError.h"

#include <new>

namespace {

// Gives the German description of each kind; the switch has no default, so a value outside the
// listed kinds falls through to the text after it.
QString describe(PlatformError::Kind kind)
{
    switch (kind) {
    case PlatformError::Kind::FileNotFound:
        return QStringLiteral("Datei nicht gefunden");
    case PlatformError::Kind::PathNotFound:
        return QStringLiteral("Pfad nicht gefunden");
    case PlatformError::Kind::AccessDenied:
        return QStringLiteral("Zugriff verweigert");
    case PlatformError::Kind::FileIo:
        return QStringLiteral("Fehler beim Lesen oder Schreiben der Datei");
    case PlatformError::Kind::NotARegularFile:
        return QStringLiteral("Keine gewöhnliche Datei");
    case PlatformError::Kind::FileTooLarge:
        return QStringLiteral("Datei zu groß");
    case PlatformError::Kind::FileLocked:
        return QStringLiteral("Datei von einem anderen Zandel-Programm gesperrt");
    case PlatformError::Kind::NoLock:
        return QStringLiteral("Datei kann nicht gesperrt werden");
    case PlatformError::Kind::NameTooLong:
        return QStringLiteral("Name zu lang");
    case PlatformError::Kind::NoDataFolder:
        return QStringLiteral("Kein Ordner für die Punktedatei");
    case PlatformError::Kind::NoDisplay:
        return QStringLiteral("Keine grafische Anzeige");
    case PlatformError::Kind::NoWindowSystem:
        return QStringLiteral("Grafische Oberfläche nicht gestartet");
    case PlatformError::Kind::DisplayLost:
        return QStringLiteral("Verbindung zur grafischen Anzeige verloren");
    case PlatformError::Kind::InvalidPicture:
        return QStringLiteral("Ungültiges Bild");
    case PlatformError::Kind::Overflow:
        return QStringLiteral("Überlauf");
    case PlatformError::Kind::SubscriptOutOfRange:
        return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case PlatformError::Kind::OutOfMemory:
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    case PlatformError::Kind::Unexpected:
        return QStringLiteral("Unerwarteter Fehler");
    }
    // Reached only for a value that names none of the kinds, such as one cast from an unlisted
    // integer.
    return QStringLiteral("Unbekannter Fehler");
}

} // namespace

// m_what is built from message() in the initializer list; this works because m_kind and m_detail
// are declared before m_what and so are already set.
PlatformError::PlatformError(Kind kind, const QString &detail)
    : m_kind(kind), m_detail(detail), m_what(message().toUtf8())
{
}

// Rethrows to sort the exception by type; the catch order matters, since PlatformError and
// std::bad_alloc both derive from std::exception and would otherwise be caught as Unexpected.
PlatformError PlatformError::from(const std::exception_ptr &thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const PlatformError &error) {
        return error;
    } catch (const std::bad_alloc &) {
        // With no detail, message() is the description alone: "Nicht genügend Arbeitsspeicher".
        return PlatformError(Kind::OutOfMemory, QString());
    } catch (const std::exception &error) {
        // The standard exception's text becomes the detail, decoded in the local 8-bit encoding.
        return PlatformError(Kind::Unexpected, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return PlatformError(Kind::Unexpected, QString());
    }
}

QString PlatformError::message() const
{
    return m_detail.isEmpty() ? describe(m_kind) : describe(m_kind) + QStringLiteral(": ") + m_detail;
}

const char *PlatformError::what() const noexcept
{
    // Returns the UTF-8 bytes kept since construction, so the pointer stays valid as long as this
    // error object lives.
    return m_what.constData();
}
