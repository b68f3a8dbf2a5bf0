#include "AbaSindicalRais.h"

#include "DIRF.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

AbaSindicalRais::AbaSindicalRais(TFR_DIRF &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabSindical"));
    CDS_Sind_Rais = new ClientDataSet(QStringLiteral("CDS_Sind_Rais"), this);
    if (DMDados)
        CDS_Sind_Rais->setConnection(&DMDados->TOLV.connection());
    CDS_Sind_Rais->setCommandText(
        QStringLiteral("SELECT * FROM RAIS_CONTSIND WHERE EMPRESA = :wemp AND ANOBASE = :wano ORDER BY CODIGO"));
    CDS_Sind_Rais->setUpdateTable(QStringLiteral("RAIS_CONTSIND"));
    CDS_Sind_Rais->setKeyFields(QStringLiteral("CODIGO"));
    CDS_Sind_Rais->onNewRecord = [](ClientDataSet &c) {
        for (const char *v : {"VLOR_ASSPATRONAL", "VALOR_SINDPATRONAL", "VALOR_ASSISTPATRONAL", "VALOR_CONFPATRONAL"})
            c.fieldByName(QString::fromLatin1(v)).setAsCurrency(Currency());
    };
    DS_Sind_Rais = new DataSource(CDS_Sind_Rais, this);

    auto *patronal = new QGroupBox(QStringLiteral("Patronal"), this);
    auto *grade = new QGridLayout(patronal);
    int i = 0;
    for (const auto &[titulo, cnpj, valor] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"Cont. Associativa Patronal", "CNPJ_ASSPATRONAL", "VLOR_ASSPATRONAL"},
             {"Cont. Sindical Patronal", "CNPJ_SINDPATRONAL", "VALOR_SINDPATRONAL"},
             {"Cont. Assistêncial Patronal", "CNPJ_ASSISTPATRONAL", "VALOR_ASSISTPATRONAL"},
             {"Cont. Assistêncial Patronal", "CNPJ_CONFPATRONAL", "VALOR_CONFPATRONAL"}}) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), patronal);
        auto *f = new QFormLayout(g);
        auto *edCnpj = new DBEdit(DS_Sind_Rais, QString::fromLatin1(cnpj), g);
        edCnpj->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(cnpj));
        edCnpj->setEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
        auto *edValor = new DBEdit(DS_Sind_Rais, QString::fromLatin1(valor), g);
        edValor->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(valor));
        f->addRow(QStringLiteral("CNPJ"), edCnpj);
        f->addRow(QStringLiteral("Valor"), edValor);
        grade->addWidget(g, i / 2, i % 2);
        ++i;
    }
    Barra = new MaintenanceBar(DS_Sind_Rais, this);
    Barra->BTNovo->setText(QStringLiteral("Incluir"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(patronal);
    layout->addWidget(new QGroupBox(QStringLiteral("Empregado"), this), 1);
    layout->addWidget(Barra);

    CadastroPadrao &cad = Barra->cadastro();
    cad.setAfter(CadastroPadrao::Novo, [this] {
        if (auto *e = findChild<DBEdit *>(QStringLiteral("EdCNPJ_ASSPATRONAL")))
            e->setFocus();
    });
    // The row is the current company's and the screen's base year's.
    cad.setBefore(CadastroPadrao::Salvar, [this] {
        CDS_Sind_Rais->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        CDS_Sind_Rais->fieldByName(QStringLiteral("ANOBASE")).setAsString(QString::number(m_tela.SpinEdit1->value()));
        return true;
    });
    cad.setAfter(CadastroPadrao::Salvar, [this] { CDS_Sind_Rais->refresh(); });
}

void AbaSindicalRais::abre(const QString &ano)
{
    m_ano = ano;
    CDS_Sind_Rais->close();
    CDS_Sind_Rais->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    CDS_Sind_Rais->paramByName(QStringLiteral("wano")).setAsString(ano);
    CDS_Sind_Rais->open();
}

} // namespace zuzaz
