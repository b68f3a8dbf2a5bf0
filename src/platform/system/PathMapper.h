#pragma once

#include <QString>

namespace zuzaz {

// Maps the system's Windows paths onto this machine. "C:\Velmo" and "D:\Velmo"
// (any letter case) stand for the install root: the environment variable
// VELMO_HOME, or the folder "Velmo" in the user's home. Backslashes become "/";
// sub-folders and file names stay as written. Other paths only get their
// separators changed.
namespace paths {

QString installRoot();
QString mapPath(const QString &windowsPath);
// The same path as a clerk reads it on this machine, in a folder field or a message:
// mapped as above and written with the platform's separators, so "C:\VELMO\ZUZAZ\GRRF"
// shows (and names) the folder really written.
QString localPath(const QString &windowsPath);
// A database path "host:folder\FILE.FDB" (the host may name the server's port,
// "host/3051"): empty host or "local" means a file on this machine, opened by the
// embedded engine. Returns what the Firebird client
// takes: "/mapped/folder/FILE.FDB" or "host:folder/FILE.FDB" untouched.
QString mapDatabasePath(const QString &databasePath);

} // namespace paths
} // namespace zuzaz
