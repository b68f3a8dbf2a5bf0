#include "NovoCrdCta.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

TFR_NovoCrdCta::TFR_NovoCrdCta(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(S("FR_NovoCrdCta"));
    setWindowTitle(S("Crédito Em Conta"));

    CDS_ArqBco = new ClientDataSet(S("CDS_ArqBco"), this);
    CDS_ArqBco->addFieldDef(S("MATFUN"), FieldType::Integer);
    CDS_ArqBco->addFieldDef(S("NOME"), FieldType::String, 50);
    CDS_ArqBco->addFieldDef(S("CPF"), FieldType::String, 11);
    CDS_ArqBco->addFieldDef(S("BCOSAL"), FieldType::String, 3);
    CDS_ArqBco->addFieldDef(S("AGESAL"), FieldType::String, 5);
    CDS_ArqBco->addFieldDef(S("DVAGESAL"), FieldType::String, 1);
    CDS_ArqBco->addFieldDef(S("TIPOCTADEP"), FieldType::String, 4);
    CDS_ArqBco->addFieldDef(S("CTASAL"), FieldType::String, 14);
    CDS_ArqBco->addFieldDef(S("DIGCTA"), FieldType::String, 1);
    CDS_ArqBco->addFieldDef(S("LIQUIDO"), FieldType::Currency);
    CDS_ArqBco->addFieldDef(S("IMPRIM"), FieldType::String, 1);
    CDS_ArqBco->addFieldDef(S("LINHA"), FieldType::Integer);
    CDS_ArqBco->createDataSet();
    DS_ArqBco = new DataSource(CDS_ArqBco, this);

    auto *grupo = new QGroupBox(S("Informações Para Seleção"), this);
    CbContaDeb = new QComboBox(grupo);
    CbContaDeb->setObjectName(S("CbContaDeb"));
    CbBanco = new QComboBox(grupo);
    CbBanco->setObjectName(S("CbBanco"));
    DataCredito = new QDateEdit(grupo);
    DataCredito->setObjectName(S("DataCredito"));
    setupDatePicker(DataCredito);
    DataCredito->setDate(QDate::currentDate());
    BTGrava = new QPushButton(S("Gravar Arquivo"), grupo);
    BTAlfa = new QPushButton(S("Alfabética"), grupo);
    BTSetor = new QPushButton(S("Setor"), grupo);
    auto *form = new QFormLayout;
    form->addRow(S("Conta Para Débito"), CbContaDeb);
    form->addRow(S("Banco Para Crédito"), CbBanco);
    form->addRow(S("Data Crédito"), DataCredito);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTGrava, BTAlfa, BTSetor}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    auto *gl = new QVBoxLayout(grupo);
    gl->addLayout(form);
    gl->addLayout(botoes);

    PageControl1 = new QTabWidget(this);
    auto *tabZuzaz = new QWidget(PageControl1);
    PageControl1->addTab(tabZuzaz, S("Zuzaz"));
    DBGrid1 = new DBGrid(DS_ArqBco, tabZuzaz);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(S("MATFUN"), S("Código"), 60);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 220);
    DBGrid1->addColumn(S("CPF"), S("CPF"), 95);
    DBGrid1->addColumn(S("BCOSAL"), S("Banco"), 50);
    DBGrid1->addColumn(S("AGESAL"), S("Agência"), 60);
    DBGrid1->addColumn(S("DVAGESAL"), S("DV"), 30);
    DBGrid1->addColumn(S("TIPOCTADEP"), S("Tipo"), 40);
    DBGrid1->addColumn(S("CTASAL"), S("Conta"), 90);
    DBGrid1->addColumn(S("DIGCTA"), S("DV"), 30);
    DBGrid1->addColumn(S("LIQUIDO"), S("Líquido"), 90);
    DBGrid1->addColumn(S("IMPRIM"), S("Creditar"), 60);
    DBGrid1->addColumn(S("LINHA"), S("Linha"), 50);
    LbTotal = new QLabel(S("Total"), tabZuzaz);
    auto *zl = new QVBoxLayout(tabZuzaz);
    zl->addWidget(DBGrid1, 1);
    zl->addWidget(LbTotal);
    auto *tabFer = new QWidget(PageControl1);
    PageControl1->addTab(tabFer, S("Férias_Rescisões"));

    BitBtn4 = new QPushButton(S("Fechar"), this);
    BitBtn4->setObjectName(S("BitBtn4"));
    BitBtn4->setAutoDefault(false);
    setLeavesWithoutChecks(BitBtn4);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BitBtn4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(960, 600);

    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

TFR_NovoCrdCta::~TFR_NovoCrdCta() = default;

void TFR_NovoCrdCta::BitBtn4Click()
{
    accept();
}

} // namespace zuzaz
