#pragma once

#include "data/DataModule.h"

namespace zuzaz {

// The data module of the SIGA and MANAD files.
class TDados_SIGA : public DataModule {
    Q_OBJECT

public:
    explicit TDados_SIGA(QObject *parent = nullptr)
        : DataModule(QStringLiteral("Dados_SIGA"), parent)
    {
    }
};

extern TDados_SIGA *Dados_SIGA;

} // namespace zuzaz
