#pragma once

// The install root (VELMO_HOME) pointed at a temporary folder for the life of the
// object, and put back as it was afterwards.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace zuzaz::test {

struct VelmoTemporario {
    QTemporaryDir pasta;
    QByteArray anterior = qgetenv("VELMO_HOME");

    VelmoTemporario() { qputenv("VELMO_HOME", pasta.path().toLocal8Bit()); }
    ~VelmoTemporario()
    {
        if (anterior.isEmpty())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", anterior);
    }
    VelmoTemporario(const VelmoTemporario &) = delete;
    VelmoTemporario &operator=(const VelmoTemporario &) = delete;
};

} // namespace zuzaz::test
