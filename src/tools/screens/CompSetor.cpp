#include "CompSetor.h"

#include "PrintCompSetores.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/ComparativoSetores.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

TFR_CompSetor::TFR_CompSetor(db::Connection *conexao, ClientDataSet *empresa, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
    , m_empresa(empresa)
{
    setObjectName(S("FR_CompSetor"));
    setWindowTitle(S("TOLV - Comparativo Valores Por Setor"));

    CDS_CalcSet = new ClientDataSet(S("CDS_CalcSet"), this);
    CDS_CalcSet->setConnection(m_conexao);
    CDS_Setores = new ClientDataSet(S("CDS_Setores"), this);
    DefineComparativoSetores(*CDS_Setores);
    DS_Setores = new DataSource(CDS_Setores, this);

    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    const int anoAtual = QDate::currentDate().year();
    SpinEdit1->setRange(2009, anoAtual + 1);
    SpinEdit1->setValue(anoAtual);
    RadioGroup1 = new DBRadioGroup(S("Calcular com Base"), this);
    RadioGroup1->setObjectName(S("RadioGroup1"));
    RadioGroup1->setItems({S("Salário Base"), S("Valor Bruto"), S("Valor Liquido")});
    RadioGroup1->setColumns(3);
    RadioGroup1->setItemIndex(1);
    DBGrid1 = new DBGrid(DS_Setores, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 90);
    DBGrid1->addColumn(S("SETOR"), S("Setor"), 220);
    for (const QString &m : ColunasMesesComparativo())
        DBGrid1->addColumn(m, m.left(1) + m.mid(1).toLower(), 85);
    DBGrid1->addColumn(S("TOT"), S("Total"), 95);
    DBGrid1->setReadOnly(true);
    BitBtn1 = botaoNomeado(this, "BitBtn1", S("&Executar"));
    BitBtn3 = botaoNomeado(this, "BitBtn3", S("&Imprimir"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", S("&Fechar"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Informe o Ano"), this));
    topo->addWidget(SpinEdit1);
    topo->addWidget(RadioGroup1);
    topo->addWidget(BitBtn1);
    topo->addStretch();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(BitBtn3);
    rodape->addStretch();
    rodape->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    resize(1300, 640);

    auto liga = [this](QPushButton *b, void (TFR_CompSetor::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn1, &TFR_CompSetor::BitBtn1Click);
    liga(BitBtn3, &TFR_CompSetor::BitBtn3Click);
    liga(BitBtn2, &TFR_CompSetor::BitBtn2Click);
}

TFR_CompSetor::~TFR_CompSetor() = default;

void TFR_CompSetor::BitBtn1Click()
{
    const int indice = RadioGroup1->itemIndex();
    const auto base = indice < 0 ? BaseComparativo::ValorBruto : static_cast<BaseComparativo>(indice);
    CDS_CalcSet->close();
    CDS_CalcSet->setCommandText(ConsultaComparativoSetores(base));
    CDS_CalcSet->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    CDS_CalcSet->paramByName(S("wmes")).setAsString(S("%") + QString::number(SpinEdit1->value()));
    CDS_CalcSet->open();
    CalculaComparativoSetores(*CDS_CalcSet, *CDS_Setores);
    CDS_CalcSet->close();
    m_anoCalculado = SpinEdit1->value();
    if (CDS_Setores->isEmpty())
        ShowMessage(S("Nenhuma folha encontrada no ano de %1.").arg(m_anoCalculado));
}

void TFR_CompSetor::BitBtn3Click()
{
    if (!CDS_Setores->active() || CDS_Setores->isEmpty()) {
        ShowMessage(S("Clique em Executar para calcular o comparativo do ano antes de imprimir."));
        return;
    }
    if (m_empresa) {
        if (!m_empresa->active())
            m_empresa->open();
        m_empresa->locate(S("CODIGO"), {sessao().CodEmpresa});
    }
    CDS_Setores->setIndexFieldNames(S("CODSEC;CODDEP;CODIGO"));
    TFR_PrintCompSetores form(CDS_Setores, m_empresa);
    form.RLReport1->preview();
    CDS_Setores->setIndexFieldNames(S("CODIGO"));
}

void TFR_CompSetor::BitBtn2Click()
{
    done(2);
}

} // namespace zuzaz
