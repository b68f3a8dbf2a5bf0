#include "TelasPesquisa.h"

#include "PesquisaFunc.h"

#include "platform/widgets/ScreenRegistry.h"

namespace zuzaz {

void registraTelasPesquisa()
{
    auto registra = [](const QString &nome, ScreenFactory f) {
        if (!isScreenRegistered(nome))
            registerScreen(nome, std::move(f));
    };
    registra(QStringLiteral("TFR_PesquisaFunc"), [](QWidget *p) -> QDialog * { return new TFR_PesquisaFunc(p); });
}

} // namespace zuzaz
