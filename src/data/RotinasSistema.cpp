#include "RotinasSistema.h"

#include "platform/system/MachineInfo.h"

#include <QDir>
#include <QFileInfo>

namespace zuzaz {

bool CriaPasta(const QString &pasta)
{
    if (pasta.isEmpty())
        return false;
    if (QFileInfo(pasta).isDir())
        return true;
    return QDir().mkdir(pasta);
}

QString IPLocal()
{
    return machine::ipv4Address();
}

QString EnderecoMAC()
{
    return machine::networkCardAddress();
}

QString NomeMaquina()
{
    return machine::hostName();
}

} // namespace zuzaz
