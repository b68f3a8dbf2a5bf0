#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace zuzaz {

// The one-copy rule: a lock file that the first running copy holds for its whole
// life. A copy that ended without releasing it (a crash) leaves a stale lock that
// the next copy takes over.
class SingleInstance {
public:
    static inline const QString MutexName = QStringLiteral("OneCopyMutex");
    static inline const QString AlreadyRunningMessage = QStringLiteral("Sistema já esta aberto...");

    // lockFolder empty: the user's runtime folder.
    explicit SingleInstance(const QString &name = MutexName, const QString &lockFolder = QString());
    ~SingleInstance();

    // Zero wait: true when this process now holds the lock.
    bool tryAcquire();
    bool isHeld() const;
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace zuzaz
