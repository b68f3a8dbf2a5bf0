#pragma once

#include "data/DataModule.h"

namespace zuzaz {

// The eSocial data module: its tables and event writers.
class TDM_ESocial : public DataModule {
    Q_OBJECT

public:
    explicit TDM_ESocial(QObject *parent = nullptr)
        : DataModule(QStringLiteral("DM_ESocial"), parent)
    {
    }
};

extern TDM_ESocial *DM_ESocial;

} // namespace zuzaz
