#pragma once

#include "data/DataModule.h"

namespace zuzaz {

// The report data module: the datasets of the report forms.
class TDMRelat : public DataModule {
    Q_OBJECT

public:
    explicit TDMRelat(QObject *parent = nullptr)
        : DataModule(QStringLiteral("DMRelat"), parent)
    {
    }
};

extern TDMRelat *DMRelat;

} // namespace zuzaz
