#pragma once

// The chains of a data module reached by their object names (the client dataset
// "Horario_CDS", its data source "Horario_DS"), for the ones its header does not list.
#include "DataModule.h"

namespace zuzaz {

inline ClientDataSet *cadeiaPorNome(const DataModule *modulo, const char *nome)
{
    return modulo ? modulo->dataSet(QString::fromLatin1(nome)) : nullptr;
}

inline DataSource *fontePorNome(const DataModule *modulo, const char *nome)
{
    return modulo ? modulo->findChild<DataSource *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace zuzaz
