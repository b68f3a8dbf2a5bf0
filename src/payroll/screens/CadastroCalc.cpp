#include "CadastroCalc.h"

#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/LancaRde.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

AbaCadastroCalc::AbaCadastroCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabCadastro"));
    DataSource *ds = dados.DS_Funcionarios;
    EdVTransp = new DBEdit(ds, QStringLiteral("VTRANSP"), this);
    EdDiasVT = new DBEdit(ds, QStringLiteral("DIASVT"), this);
    EdCustoVT = new DBEdit(ds, QStringLiteral("CUSTOVT"), this);
    EdDiasAlim = new DBEdit(ds, QStringLiteral("DIASALIM"), this);
    RGCesta = new DBRadioGroup(ds, QStringLiteral("CESTA"), QString(), this);
    RGCesta->setItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Valor")});
    RGCesta->setValues({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")});
    RGCesta->setColumns(3);
    RGCesta->setToolTip(QStringLiteral("O Valor será Lançado no Código  503"));
    BTSalVT = new QPushButton(QStringLiteral("Salvar"), this);
    BTSalVT->setObjectName(QStringLiteral("BTSalVT"));
    BTCanVt = new QPushButton(QStringLiteral("Cancelar"), this);
    BTCanVt->setObjectName(QStringLiteral("BTCanVt"));
    setLeavesWithoutChecks(BTCanVt);

    auto *vt = new QGroupBox(QStringLiteral("Informações Vale Transportes"), this);
    auto *fvt = new QFormLayout(vt);
    fvt->addRow(QStringLiteral("Qtd."), EdVTransp);
    fvt->addRow(QStringLiteral("Dias "), EdDiasVT);
    fvt->addRow(QStringLiteral("Custo"), EdCustoVT);
    auto *alim = new QGroupBox(QStringLiteral("Ajuda Alimentação"), this);
    auto *falim = new QFormLayout(alim);
    falim->addRow(RGCesta);
    falim->addRow(QStringLiteral("Dias"), EdDiasAlim);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(vt);
    caixas->addWidget(alim);
    caixas->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BTSalVT);
    botoes->addWidget(BTCanVt);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caixas);
    layout->addLayout(botoes);
    layout->addStretch();

    connect(BTSalVT, &QPushButton::clicked, this, [this] { guarded([this] { BTSalVTClick(); }); });
    connect(BTCanVt, &QPushButton::clicked, this, [this] { guarded([this] { BTCanVtClick(); }); });
    connect(ds, &DataSource::stateChanged, this, [this] { mostraBotoes(); });
    onExit(EdDiasVT, [this] { guarded([this] { DBEdit40Exit(); }); });
    mostraBotoes();
}

void AbaCadastroCalc::mostraBotoes()
{
    const ClientDataSet &f = *m_dados.CDS_Funcionarios;
    const bool editando = f.active() && f.state() != DataSetState::Browse;
    BTSalVT->setVisible(editando);
    BTCanVt->setVisible(editando);
}

void AbaCadastroCalc::abre()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (fol.active() && !fol.isEmpty())
        AbreFuncionario(m_dados);
    mostraBotoes();
}

void AbaCadastroCalc::DBEdit40Exit()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (!f.active() || f.state() == DataSetState::Browse)
        return;
    EdVTransp->commit();
    const qint64 quantidade = f.fieldByName(QStringLiteral("VTRANSP")).asInteger();
    if (quantidade <= 0)
        return;
    const auto r = m_dados.TOLV.connection().execute(QStringLiteral("SELECT CUSTOVT FROM EMPRESA WHERE CODIGO = ?"),
                                                     {sessao().CodEmpresa});
    const Currency unitario =
        r.rows.empty() ? Currency() : Currency::fromVariant(r.rows[0][0]).value_or(Currency());
    f.fieldByName(QStringLiteral("CUSTOVT")).setAsCurrency(unitario * std::int64_t(quantidade));
}

void AbaCadastroCalc::BTSalVTClick()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (!f.active() || f.state() == DataSetState::Browse)
        return;
    for (DBEdit *e : {EdVTransp, EdDiasVT, EdCustoVT, EdDiasAlim})
        if (!e->commit())
            return;
    f.post();
    if (f.applyUpdates(0) > 0)
        return;
    m_tela.BTCalcUMClick();
    voltaLancamentos();
}

void AbaCadastroCalc::BTCanVtClick()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (f.active() && f.state() != DataSetState::Browse)
        f.cancel();
    voltaLancamentos();
}

void AbaCadastroCalc::voltaLancamentos()
{
    QTabWidget *pc = m_tela.PageControl2;
    for (int i = 0; i < pc->count(); ++i)
        if (pc->tabText(i) == QStringLiteral("Lançamentos"))
            pc->setCurrentIndex(i);
}

void instalaCadastroCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = new AbaCadastroCalc(tela, dados);
    QTabWidget *pc = tela.PageControl2;
    pc->addTab(aba, QStringLiteral("Cadastro"));
    QObject::connect(pc, &QTabWidget::currentChanged, aba, [aba, pc](int) {
        if (pc->currentWidget() == aba)
            guarded([aba] { aba->abre(); });
    });
}

} // namespace zuzaz
