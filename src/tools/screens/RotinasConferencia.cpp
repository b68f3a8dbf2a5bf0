// The console's "Conferência" tab: the released payroll of a month beside the net pay
// another system reported for it, its list and the count of the employees with a difference.
#include "Rotinas.h"

#include "PrintLiqFol.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/report/ReportElements.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/ConsultasRelatorios.h"
#include "tools/FolhaGeral.h"
#include "tools/LancaOutroSistema.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

void TFR_Rotinas::montaConferencia()
{
    TabConferencia = new QWidget(PageControl1);
    TabConferencia->setObjectName(S("TabConferencia"));
    PageControl1->addTab(TabConferencia, S("Conferência"));

    CBConfMes = new QComboBox(TabConferencia);
    CBConfMes->setObjectName(S("CBConfMes"));
    CBConfMes->addItems({S("Janeiro"), S("Fevereiro"), S("Março"), S("Abril"), S("Maio"), S("Junho"), S("Julho"),
                         S("Agosto"), S("Setembro"), S("Outubro"), S("Novembro"), S("Dezembro")});
    CBConfMes->setCurrentIndex(QDate::currentDate().month() - 1);
    SpinConfAno = new QSpinBox(TabConferencia);
    SpinConfAno->setObjectName(S("SpinConfAno"));
    SpinConfAno->setRange(1990, AnoMaximoLancamento());
    SpinConfAno->setValue(QDate::currentDate().year());
    BtConfProcessar = botaoNomeado(TabConferencia, "BtConfProcessar", S("Processar"));
    BtConfImprimir = botaoNomeado(TabConferencia, "BtConfImprimir", S("Imprimir"));
    LbConfResumo = new QLabel(TabConferencia);
    LbConfResumo->setObjectName(S("LbConfResumo"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Informe Mês e Ano "), TabConferencia));
    topo->addWidget(CBConfMes);
    topo->addWidget(SpinConfAno);
    topo->addWidget(BtConfProcessar);
    topo->addWidget(BtConfImprimir);
    topo->addSpacing(16);
    topo->addWidget(LbConfResumo, 1);

    CDS_Conf = new ClientDataSet(S("CDS_Zuzaz"), this);
    CDS_Conf->setConnection(m_conexao);
    CDS_Conf->setCommandText(relat::sqlZuzaz());
    DS_Conf = new DataSource(CDS_Conf, this);
    DBGridConf = new DBGrid(DS_Conf, TabConferencia);
    DBGridConf->setObjectName(S("DBGridConf"));
    DBGridConf->addColumn(S("CPF"), S("CPF"), 95);
    DBGridConf->addColumn(S("MATFUN"), S("Código"), 50);
    DBGridConf->addColumn(S("NOME"), S("Nome"), 200);
    DBGridConf->addColumn(S("BRUTO"), S("Bruto"), 80);
    DBGridConf->addColumn(S("DESCTO"), S("Desconto"), 80);
    DBGridConf->addColumn(S("LIQUIDO"), S("Líquido"), 80);
    DBGridConf->addColumn(S("LIQUIDOCOMP"), S("Liq. Outro"), 80);
    DBGridConf->addColumn(S("BRUTOCOMP"), S("Diferença"), 80);
    DBGridConf->setReadOnly(true);
    LbConfBases = new QLabel(TabConferencia);
    LbConfBases->setObjectName(S("LbConfBases"));

    CDS_ConfItens = new ClientDataSet(S("CDS_RdeGeral"), this);
    CDS_ConfItens->setConnection(m_conexao);
    CDS_ConfItens->setCommandText(S("SELECT R.CODRDE, T.DESCRICAO AS DESCRDE, R.QUANT, R.VALREM, R.VALDES FROM RDEGERAL R "
                                    "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                    "WHERE R.MATFUN = :MATFUN AND R.MESANO = :MESANO AND R.EMPRESA = :EMPRESA "
                                    "ORDER BY R.CODRDE, R.TIPORDE"));
    CDS_ConfItens->setMasterSource(CDS_Conf, S("MATFUN;MESANO;EMPRESA"));
    DS_ConfItens = new DataSource(CDS_ConfItens, this);
    DBGridConfItens = new DBGrid(DS_ConfItens, TabConferencia);
    DBGridConfItens->setObjectName(S("DBGridConfItens"));
    DBGridConfItens->addColumn(S("CODRDE"), S("Código"), 50);
    DBGridConfItens->addColumn(S("DESCRDE"), S("Descrição"), 170);
    DBGridConfItens->addColumn(S("QUANT"), S("Quant"), 55);
    DBGridConfItens->addColumn(S("VALREM"), S("Proventos"), 80);
    DBGridConfItens->addColumn(S("VALDES"), S("Descontos"), 80);
    DBGridConfItens->setReadOnly(true);

    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGridConf, 1);
    esquerda->addWidget(LbConfBases);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(S("Zuzaz Terceiros"), TabConferencia));
    direita->addWidget(DBGridConfItens, 1);
    corpo->addLayout(esquerda, 3);
    corpo->addLayout(direita, 2);
    auto *l = new QVBoxLayout(TabConferencia);
    l->addLayout(topo);
    l->addLayout(corpo, 1);

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BtConfProcessar, &TFR_Rotinas::BtConfProcessarClick);
    connect(BtConfImprimir, &QPushButton::clicked, this, [this] {
        QMenu menu(this);
        menu.addAction(S("Zuzaz Alfabética"), this, [this] { guarded([this] { ImprimeFolhaAlfabetica(); }); });
        menu.addAction(S("Relatório Simples"), this, [this] { guarded([this] { ImprimeLiqFol(); }); });
        menu.exec(QCursor::pos());
    });
    connect(DS_Conf, &DataSource::currentRowChanged, this, [this] { mostraBasesConferencia(); });
}

void TFR_Rotinas::BtConfProcessarClick()
{
    const Sessao &s = sessao();
    CDS_ConfItens->close();  // the walk below would re-read the items at every row
    CDS_Conf->close();
    CDS_Conf->paramByName(S("wmes")).setAsString(MesAnoDoLancamento(CBConfMes->currentIndex() + 1, SpinConfAno->value()));
    CDS_Conf->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    CDS_Conf->paramByName(S("wusu")).setAsInteger(s.CodUsuario);
    CDS_Conf->paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    CDS_Conf->setIndexFieldNames(S("NOME"));
    CDS_Conf->open();
    LbConfResumo->setText(ConfereLiquidos(*CDS_Conf).texto());
    CDS_ConfItens->open();
    mostraBasesConferencia();
}

void TFR_Rotinas::mostraBasesConferencia()
{
    if (!CDS_Conf->active() || CDS_Conf->isEmpty()) {
        LbConfBases->clear();
        return;
    }
    auto v = [&](const char *campo) { return CDS_Conf->fieldByName(S(campo)).asCurrency().toBrazilian(); };
    LbConfBases->setText(S("Bases          IRRF %1          INSS %2          FGTS %3").arg(v("BASIRRF"), v("BASINSS"), v("BASFGTS")));
}

void TFR_Rotinas::ImprimeLiqFol()
{
    if (!CDS_Conf->active() || CDS_Conf->isEmpty()) {
        ShowMessage(S("Clique em Processar para carregar a folha do mês antes de imprimir."));
        return;
    }
    ClientDataSet empresa(S("CDS_Empresa"));
    empresa.setConnection(m_conexao);
    empresa.setCommandText(S("SELECT * FROM EMPRESA WHERE CODIGO = :WEMP"));
    empresa.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    empresa.open();
    const int linha = CDS_Conf->recNo();
    CDS_ConfItens->close();  // not re-read at every row the print walks
    TFR_PrintLiqFol form(CDS_Conf, &empresa);
    form.RLLabel2->setCaption(S("FUNCIONÁRIOS COM DIF MÊS - %1 / %2").arg(CBConfMes->currentText()).arg(SpinConfAno->value()));
    form.RLReport1->preview();
    CDS_Conf->setRecNo(linha);
    CDS_ConfItens->open();
}

void TFR_Rotinas::ImprimeFolhaAlfabetica()
{
    const int mes = CBConfMes->currentIndex() + 1;
    const db::QueryResult nome = m_conexao->execute(S("SELECT NOME FROM MESES WHERE MES = ?"), {mes});
    const QString nomeMes = nome.rows.empty() ? CBConfMes->currentText() : nome.rows[0][0].toString().trimmed();
    const QVariant n = runAction(S("TFR_PrintFolAnalitica"), this,
                                 {{S("MESANO"), MesAnoDoLancamento(mes, SpinConfAno->value())},
                                  {S("REFERENCIA"), S("Referente ao Mês..: %1/%2").arg(nomeMes).arg(SpinConfAno->value())}});
    if (n.isValid() && n.toInt() == 0)
        ShowMessage(S("Nenhuma folha liberada de %1/%2 nesta empresa.").arg(nomeMes).arg(SpinConfAno->value()));
}

} // namespace zuzaz
