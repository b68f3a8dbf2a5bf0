/*
 * Shows a grid over the company data set held by DMDados and makes the row it stands on the
 * session's company. The first show reopens the set and moves to the company in use; the button, a
 * double click and Enter in the grid all lead to BTSelClick, which changes the session, then the
 * main form's panels, and closes with mrOk. The set belongs to the data module, so the row and
 * index left here outlive the dialog.
 */
#include "EscEmpresa.h"

#include "EmpresaSessao.h"
#include "Menu.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

TFR_EscEmpresa::TFR_EscEmpresa(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_EscEmpresa"));
    setWindowTitle(QStringLiteral("TOLV - Selecione uma Empresa"));

    DBGrid1 = new DBGrid(DMDados ? DMDados->DS_Empresa : nullptr, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("RSOCIAL"), QStringLiteral("Razão Social"), 380);
    DBGrid1->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130);
    DBGrid1->addColumn(QStringLiteral("MESPROC"), QStringLiteral("Mês Proc."), 80);

    Label1 = new QLabel(QStringLiteral("Clique duplo seleciona empresa"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    BTSel = new QPushButton(QStringLiteral("Selecionar"), this);
    BTSel->setObjectName(QStringLiteral("BTSel"));
    BTSel->setDefault(true);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(Label1);
    rodape->addStretch();
    rodape->addWidget(BTSel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(rodape);
    resize(720, 360);

    connect(BTSel, &QPushButton::clicked, this, [this] { guarded([this] { BTSelClick(); }); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { BTSelClick(); }); });
    connect(DBGrid1, &DBGrid::enterPressed, this, [this] { guarded([this] { BTSelClick(); }); });
}

void TFR_EscEmpresa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again, after being hidden for instance; the flag keeps the set from
    // being reopened and the user's row from being lost.
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_EscEmpresa::FormShow()
{
    ClientDataSet &empresa = *DMDados->CDS_Empresa;
    // Copied before the set is reopened, since the row has to be found again afterwards.
    const int atual = sessao().CodEmpresa;
    empresa.close();
    empresa.open();
    // Starts on the company in use.
    empresa.locate(QStringLiteral("CODIGO"), {atual});
}

void TFR_EscEmpresa::BTSelClick()
{
    ClientDataSet &empresa = *DMDados->CDS_Empresa;
    // The handler can run before any show; FormShow then opens the set and selects the session's
    // company.
    if (!empresa.active())
        FormShow();
    if (empresa.isEmpty())
        return;
    AplicaEmpresaNaSessao(*DMDados);
    // Read after the session was changed, so the panel text and the key search below use the new
    // code.
    const Sessao &s = sessao();
    const QString mesProc = empresa.fieldByName(QStringLiteral("MESPROC")).asString().trimmed();
    if (FR_Menu) {
        FR_Menu->setTextoPainel(
            0, TextoEmpresaAtiva(s.CodEmpresa, empresa.fieldByName(QStringLiteral("RSOCIAL")).asString()));
        FR_Menu->setTextoPainel(1, TextoMesProcessamento(mesProc));
    }
    // The index comes first because findKey searches by the fields of the current index.
    empresa.setIndexFieldNames(QStringLiteral("CODIGO"));
    empresa.findKey({s.CodEmpresa});
    done(mrOk);
}

} // namespace zuzaz
