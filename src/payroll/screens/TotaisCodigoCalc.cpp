#include "TotaisCodigoCalc.h"

#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/ItensManuais.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTabWidget>

namespace zuzaz {

AbaTotaisCodigo::AbaTotaisCodigo(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabResRde"));
    CDS_resRde = new ClientDataSet(QStringLiteral("CDS_resRde"), this);
    CDS_rdeFunc = new ClientDataSet(QStringLiteral("CDS_rdeFunc"), this);
    auto *dsRes = new DataSource(CDS_resRde, this);
    DBGrid4 = new DBGrid(dsRes, this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 40);
    DBGrid4->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 190);
    DBGrid4->addColumn(QStringLiteral("VL"), QStringLiteral("Vl. Total"), 100);
    DBGrid4->setReadOnly(true);
    GridFunc = new DBGrid(new DataSource(CDS_rdeFunc, this), this);
    GridFunc->setObjectName(QStringLiteral("DBGrid5"));
    GridFunc->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Mat"), 50);
    GridFunc->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 190);
    GridFunc->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    GridFunc->setReadOnly(true);
    BitBtn10 = new QPushButton(QString::fromUtf8("Imprimir Código Atual"), this);
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    BitBtn10->setAutoDefault(false);
    auto *funcLayout = new QVBoxLayout;
    funcLayout->addWidget(GridFunc, 1);
    funcLayout->addWidget(BitBtn10, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid4, 1);
    layout->addLayout(funcLayout, 1);
    connect(dsRes, &DataSource::currentRowChanged, this, [this](int) { guarded([this] { AtzResumo(); }); });
}

QString AbaTotaisCodigo::mesAno() const
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (fol.active() && !fol.isEmpty())
        return fol.fieldByName(QStringLiteral("MESANO")).asString();
    return sessao().MesAno;
}

void AbaTotaisCodigo::AbreResumo()
{
    const auto totais = TotaisPorCodigo(m_dados.TOLV.connection(), sessao().CodEmpresa, mesAno());
    ClientDataSet &d = *CDS_resRde;
    d.close();
    d.clearFieldDefs();
    d.addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    d.addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 40);
    d.addFieldDef(QStringLiteral("IMPRIM"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("VL"), FieldType::Currency);
    d.createDataSet();
    for (const TotalCodigo &t : totais) {
        d.append();
        d.fieldByName(QStringLiteral("CODRDE")).setAsString(t.codigo);
        d.fieldByName(QStringLiteral("DESCRICAO")).setAsString(t.descricao);
        d.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(t.imprim);
        d.fieldByName(QStringLiteral("VL")).setAsCurrency(t.valor);
        d.post();
    }
    d.first();
    AtzResumo();
}

void AbaTotaisCodigo::AtzResumo()
{
    ClientDataSet &res = *CDS_resRde;
    const QString codigo = res.active() && !res.isEmpty() ? res.fieldByName(QStringLiteral("CODRDE")).asString()
                                                          : QString();
    const auto funcs = codigo.isEmpty() ? std::vector<FuncionarioCodigo>{}
                                        : FuncionariosDoCodigo(m_dados.TOLV.connection(), sessao().CodEmpresa,
                                                               mesAno(), codigo);
    ClientDataSet &d = *CDS_rdeFunc;
    d.close();
    d.clearFieldDefs();
    d.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    d.addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    d.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    d.createDataSet();
    for (const FuncionarioCodigo &f : funcs) {
        d.append();
        d.fieldByName(QStringLiteral("MATFUN")).setAsInteger(f.matFun);
        d.fieldByName(QStringLiteral("NOME")).setAsString(f.nome);
        d.fieldByName(QStringLiteral("VALOR")).setAsCurrency(f.valor);
        d.post();
    }
    d.first();
}

void instalaTotaisCodigo(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = new AbaTotaisCodigo(tela, dados);
    QTabWidget *pc = tela.PageControl2;
    pc->addTab(aba, QStringLiteral("Por Códido Rem/Desc"));
    QObject::connect(pc, &QTabWidget::currentChanged, aba, [aba, pc](int) {
        if (pc->currentWidget() == aba)
            guarded([aba] { aba->AbreResumo(); });
    });
}

} // namespace zuzaz
