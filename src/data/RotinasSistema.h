#pragma once

#include <QString>

// The machine's folders and addresses as the shared routines offer them.
namespace zuzaz {

// Creates the folder when it does not exist (one level: a missing parent makes the
// creation fail). True when the folder exists afterwards.
bool CriaPasta(const QString &pasta);

// The first IPv4 address of this computer's host name, "%d.%d.%d.%d".
QString IPLocal();

// The network-card address, "00-1A-2B-3C-4D-5E", or an empty text; never fails.
QString EnderecoMAC();

// This computer's host name.
QString NomeMaquina();

} // namespace zuzaz
