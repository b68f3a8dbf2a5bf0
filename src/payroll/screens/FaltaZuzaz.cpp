#include "FaltaZuzaz.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_FaltaZuzaz::TFR_FaltaZuzaz(TDMDados &dados, const FuncionarioFaltando &funcionario, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_funcionario(funcionario)
{
    setObjectName(QStringLiteral("FR_FaltaZuzaz"));
    setWindowTitle(QStringLiteral("TOLV-Calculos"));
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto linha = [&](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(fixa);
        return l;
    };
    Label1 = linha("Label1", QStringLiteral("Funcionário - ") + StrZero(funcionario.codigo, 6) + QStringLiteral("-") +
                                 funcionario.nome);
    Label2 = linha("Label2", QStringLiteral("Admissão    - ") + funcionario.admissao.toString(QStringLiteral("dd/MM/yyyy")));
    Label3 = linha("Label3", QStringLiteral("Função      - ") + funcionario.funcao);
    Label4 = linha("Label4", QStringLiteral("Setor       - ") + funcionario.setor);
    BTIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    BTIncluir->setObjectName(QStringLiteral("BTIncluir"));
    BTFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    BTFechar->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BTIncluir);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        layout->addWidget(l);
    layout->addSpacing(8);
    layout->addLayout(botoes);

    connect(BTIncluir, &QPushButton::clicked, this, [this] { guarded([this] { BTIncluirClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFR_FaltaZuzaz::BTIncluirClick()
{
    const Sessao &s = sessao();
    IncluiCabecalho(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, m_funcionario.codigo);
    done(mrOk);
}

} // namespace zuzaz
