#include "FichaCalc.h"

#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

AbaFichaFinanceira::AbaFichaFinanceira(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(S("TabFicha"));
    FolGeral_CDS = new ClientDataSet(S("FichaFolGeral_CDS"), this);
    FolGeral_CDS->setConnection(&dados.TOLV.connection());
    FolGeral_CDS->setCommandText(S("SELECT * FROM FOLGERAL WHERE MATFUN = :wmat AND EMPRESA = :wemp "
                                   "AND SUBSTRING(MESANO FROM 3 FOR 4) = :wano ORDER BY MESANO"));
    RdeGeral_CDS = new ClientDataSet(S("FichaRdeGeral_CDS"), this);
    RdeGeral_CDS->setConnection(&dados.TOLV.connection());
    RdeGeral_CDS->setCommandText(S("SELECT RDEGERAL.*, TABREMDESC.DESCRICAO AS NOMERDE FROM RDEGERAL "
                                   "LEFT JOIN TABREMDESC ON TABREMDESC.CODIGO = RDEGERAL.CODRDE "
                                   "AND TABREMDESC.EMPRESA = RDEGERAL.EMPRESA "
                                   "WHERE RDEGERAL.MATFUN = :wmat AND RDEGERAL.EMPRESA = :wemp "
                                   "AND RDEGERAL.MESANO = :wmes ORDER BY RDEGERAL.CODRDE"));

    LBFuncionario = new QLabel(this);
    LBFuncionario->setObjectName(S("LBFicha"));
    DBGrid17 = new DBGrid(new DataSource(FolGeral_CDS, this), this);
    DBGrid17->setObjectName(S("DBGrid17"));
    for (const auto &[campo, titulo, largura] :
         std::initializer_list<std::tuple<const char *, const char *, int>>{{"MESANO", "Mês/Ano", 70},
                                                                            {"BRUTO", "Bruto", 95},
                                                                            {"DESCTO", "Descontos", 95},
                                                                            {"LIQUIDO", "Líquido", 95},
                                                                            {"BASINSS", "Base INSS", 95},
                                                                            {"BASIRRF", "Base IRRF", 95},
                                                                            {"BASFGTS", "Base FGTS", 95},
                                                                            {"SALMES", "Salário", 95}})
        DBGrid17->addColumn(QLatin1String(campo), QString::fromUtf8(titulo), largura);
    DBGrid17->setReadOnly(true);
    DBGrid17->setColumnSearch(true);
    DBGrid18 = new DBGrid(new DataSource(RdeGeral_CDS, this), this);
    DBGrid18->setObjectName(S("DBGrid18"));
    for (const auto &[campo, titulo, largura] :
         std::initializer_list<std::tuple<const char *, const char *, int>>{{"CODRDE", "Código", 55},
                                                                            {"NOMERDE", "Descrição", 260},
                                                                            {"QUANT", "Quant", 70},
                                                                            {"VALOR", "Valor", 95},
                                                                            {"TIPORDE", "Tipo", 45}})
        DBGrid18->addColumn(QLatin1String(campo), QString::fromUtf8(titulo), largura);
    DBGrid18->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LBFuncionario);
    layout->addWidget(DBGrid17, 1);
    layout->addWidget(DBGrid18, 1);

    connect(FolGeral_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { DS_FolGeralDataChange(); }); });
}

void AbaFichaFinanceira::recarrega()
{
    ClientDataSet &lista = *m_dados.CDS_FolMes;
    FolGeral_CDS->close();
    RdeGeral_CDS->close();
    LBFuncionario->clear();
    if (!lista.active() || lista.isEmpty())
        return;
    m_matFun = int(lista.fieldByName(S("MATFUN")).asInteger());
    const QString mesAno = lista.fieldByName(S("MESANO")).asString().trimmed();
    QString texto = QString::number(m_matFun) + S(" - ") + lista.fieldByName(S("NOMEFUN")).asString().trimmed();
    if (const Field *adm = lista.findField(S("ADMISSAO_1")); adm && !adm->isNull())
        texto += QString::fromUtf8(" - Admissão..: ") + adm->asDate().toString(S("dd/MM/yyyy"));
    LBFuncionario->setText(texto);
    FolGeral_CDS->paramByName(S("wmat")).setAsInteger(m_matFun);
    FolGeral_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    FolGeral_CDS->paramByName(S("wano")).setAsString(mesAno.mid(2, 4));
    FolGeral_CDS->open();
    DS_FolGeralDataChange();
}

void AbaFichaFinanceira::DS_FolGeralDataChange()
{
    RdeGeral_CDS->close();
    if (!FolGeral_CDS->active() || FolGeral_CDS->isEmpty())
        return;
    RdeGeral_CDS->paramByName(S("wmat")).setAsInteger(m_matFun);
    RdeGeral_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    RdeGeral_CDS->paramByName(S("wmes")).setAsString(FolGeral_CDS->fieldByName(S("MESANO")).asString());
    RdeGeral_CDS->open();
}

void instalaFichaCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = new AbaFichaFinanceira(tela, dados);
    tela.PageControl1->insertTab(1, aba, S("Ficha Financeira"));
    QObject::connect(tela.PageControl1, &QTabWidget::currentChanged, aba, [&tela, aba](int i) {
        if (tela.PageControl1->widget(i) == aba)
            guarded([aba] { aba->recarrega(); });
    });
}

} // namespace zuzaz
