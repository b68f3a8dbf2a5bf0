#pragma once

#include "data/DataModule.h"

namespace zuzaz {

// The data module of the eSocial, health-professional and web pay-slip datasets.
class TDados2 : public DataModule {
    Q_OBJECT

public:
    explicit TDados2(QObject *parent = nullptr)
        : DataModule(QStringLiteral("Dados2"), parent)
    {
    }
};

extern TDados2 *Dados2;

} // namespace zuzaz
