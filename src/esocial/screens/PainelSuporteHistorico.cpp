#include "PainelSuporteHistorico.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zuzaz {

PainelSuporteHistorico::PainelSuporteHistorico(const QString &nome, std::function<void()> depois, QWidget *parent)
    : QWidget(parent)
    , m_depois(std::move(depois))
{
    setObjectName(nome);
    Excluir = new QPushButton(QStringLiteral("Excluir"), this);
    Excluir->setObjectName(nome + QStringLiteral("Excluir"));
    AltRecibo = new QPushButton(QStringLiteral("Alterar Recibo"), this);
    AltRecibo->setObjectName(nome + QStringLiteral("AltRecibo"));
    EditRecibo = new QLineEdit(QStringLiteral("1.1.000000000855"), this);
    EditRecibo->setObjectName(nome + QStringLiteral("EditRecibo"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Excluir);
    l->addWidget(AltRecibo);
    l->addWidget(EditRecibo, 1);
    setVisible(sessao().NivelUsuario == 9);
    connect(Excluir, &QPushButton::clicked, this, [this] { guarded([&] { ExcluirClick(); }); });
    connect(AltRecibo, &QPushButton::clicked, this, [this] { guarded([&] { AltReciboClick(); }); });
}

void PainelSuporteHistorico::ExcluirClick()
{
    if (!DM_ESocial || !DMDados)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    // An empty (or not yet opened) history answers as every delete of an empty list does.
    if (c.active())
        DMDados->ConfirmaExclusao(c);
    else
        ShowMessage(QStringLiteral("Arquivo Vazio Excluir ???"));
    if (m_depois)
        m_depois();
}

void PainelSuporteHistorico::AltReciboClick()
{
    if (!DM_ESocial)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    if (!c.active() || c.isEmpty())
        return;
    c.edit();
    c.fieldByName(QStringLiteral("RECIBO")).setAsString(EditRecibo->text().trimmed());
    c.post();
    c.applyUpdates(0);
    EditRecibo->setText(QStringLiteral("1.1.000000000855       "));
    if (m_depois)
        m_depois();
}

} // namespace zuzaz
