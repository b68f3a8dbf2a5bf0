#include "CredFerias.h"
#include "PrintCredFer.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

#include "banking/CreditoFerias.h"

#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

namespace {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFR_CredFerias::TFR_CredFerias(db::Connection *con, int empresa, const QString &mesAno, QWidget *parent)
    : QDialog(parent)
    , m_con(con)
    , m_empresa(empresa)
    , m_mesProcessamento(mesAno)
{
    setObjectName(S("FR_CredFerias"));
    setWindowTitle(S("TOLV - Férias Credito em Conta"));

    CDS_ArqBco = new ClientDataSet(S("CDS_ArqBco"), this);
    CDS_ArqBco->addFieldDef(S("CPF"), FieldType::String, 11);
    CDS_ArqBco->addFieldDef(S("NOME"), FieldType::String, 40);
    CDS_ArqBco->addFieldDef(S("BANCO"), FieldType::String, 4);
    CDS_ArqBco->addFieldDef(S("AGENCIA"), FieldType::String, 5);
    CDS_ArqBco->addFieldDef(S("CONTA"), FieldType::String, 12);
    CDS_ArqBco->addFieldDef(S("DVCTA"), FieldType::String, 1);
    CDS_ArqBco->addFieldDef(S("LIQUIDO"), FieldType::Currency);
    CDS_ArqBco->addFieldDef(S("PAGAR"), FieldType::Integer);
    CDS_ArqBco->addFieldDef(S("LOTE"), FieldType::Integer);
    CDS_ArqBco->addFieldDef(S("MATFUN"), FieldType::Integer);
    CDS_ArqBco->addFieldDef(S("CODLOTE"), FieldType::Integer);
    CDS_ArqBco->addFieldDef(S("DVAGE"), FieldType::String, 1);
    CDS_ArqBco->persistentField(S("LIQUIDO")).setDisplayFormat(S("#,##0.00"));
    CDS_ArqBco->persistentField(S("PAGAR")).onGetText = [](const Field &f) {
        return f.asInteger() == PagarNao ? S("Não") : S("Sim");
    };
    CDS_ArqBco->persistentField(S("CPF")).onGetText = [](const Field &f) {
        const QString c = f.asString().trimmed();
        return c.size() == 11 ? c.left(3) + S(".") + c.mid(3, 3) + S(".") + c.mid(6, 3) + S("-") + c.right(2) : c;
    };
    CDS_ArqBco->createDataSet();
    DS_ArqBco = new DataSource(CDS_ArqBco, this);

    LbEmpresa = new QLabel(this);
    LbEmpresa->setObjectName(S("LbEmpresa"));
    CbMes = new QComboBox(this);
    CbMes->setObjectName(S("CbMes"));
    CbMes->addItems({S("Janeiro"), S("Fevereiro"), S("Março"), S("Abril"), S("Maio"), S("Junho"), S("Julho"),
                     S("Agosto"), S("Setembro"), S("Outubro"), S("Novembro"), S("Dezembro")});
    SpinAno = new QSpinBox(this);
    SpinAno->setObjectName(S("SpinAno"));
    SpinAno->setRange(1997, 2099);
    DataCredito = new QDateEdit(this);
    DataCredito->setObjectName(S("DataCredito"));
    setupDatePicker(DataCredito);
    BitBtn4 = botao(this, "BitBtn4", S("Executar"));
    BitBtn5 = botao(this, "BitBtn5", S("Imprimir"));
    CbBanco = new QComboBox(this);
    CbBanco->setObjectName(S("CbBanco"));
    CbBanco->setMinimumWidth(240);
    EdPasta = new QLineEdit(S("C:\\VELMO\\ZUZAZ"), this);
    EdPasta->setObjectName(S("EdPasta"));
    EdArquivo = new QLineEdit(this);
    EdArquivo->setObjectName(S("EdArquivo"));
    EdLoteValidar = new QLineEdit(this);
    EdLoteValidar->setObjectName(S("EdLoteValidar"));
    EdLoteValidar->setMaximumWidth(80);
    BitBtn3 = botao(this, "BitBtn3", S("Validar"));
    BitBtn2 = botao(this, "BitBtn2", S("Gerar Arquivo"));
    BitBtn3->hide();
    BitBtn2->hide();
    EdLote = new QLineEdit(this);
    EdLote->setObjectName(S("EdLote"));
    EdLote->hide();

    DBGrid3 = new DBGrid(DS_ArqBco, this);
    DBGrid3->setObjectName(S("DBGrid3"));
    DBGrid3->setReadOnly(true);
    DBGrid3->setRowSelect(true);
    DBGrid3->addColumn(S("MATFUN"), S("Código"), 60);
    DBGrid3->addColumn(S("NOME"), S("NOME"), 280);
    DBGrid3->addColumn(S("BANCO"), S("BANCO"), 60);
    DBGrid3->addColumn(S("CPF"), S("CPF"), 110);
    DBGrid3->addColumn(S("AGENCIA"), S("AGENCIA"), 70);
    DBGrid3->addColumn(S("CONTA"), S("CONTA"), 100);
    DBGrid3->addColumn(S("DVCTA"), S("DVCTA"), 50);
    DBGrid3->addColumn(S("LIQUIDO"), S("LIQUIDO"), 100);
    DBGrid3->addColumn({S("PAGAR"), S("PAGAR"), 60, true, false, Qt::AlignCenter});

    auto *grMes = new QGroupBox(S("Férias Gozadas no Mês"), this);
    auto *lm = new QHBoxLayout(grMes);
    lm->addWidget(CbMes);
    lm->addWidget(SpinAno);
    lm->addSpacing(12);
    lm->addWidget(new QLabel(S("Data Crédito"), grMes));
    lm->addWidget(DataCredito);
    lm->addWidget(BitBtn4);
    lm->addWidget(BitBtn5);
    lm->addStretch(1);

    for (QWidget *w : {static_cast<QWidget *>(CbBanco), static_cast<QWidget *>(EdPasta), static_cast<QWidget *>(EdArquivo)})
        w->setMaximumWidth(520);
    DataCredito->setMinimumWidth(120);
    auto *grArq = new QGroupBox(S("Arquivo"), this);
    auto *fa = new QFormLayout(grArq);
    fa->addRow(S("Banco"), CbBanco);
    fa->addRow(S("Pasta Para Gravação do Arquivo"), EdPasta);
    fa->addRow(S("Nome do Arquivo"), EdArquivo);
    auto *lv = new QHBoxLayout;
    lv->addWidget(EdLoteValidar);
    lv->addWidget(BitBtn3);
    lv->addWidget(BitBtn2);
    lv->addStretch(1);
    fa->addRow(S("Lote Validar"), lv);

    BTFechar = botao(this, "BTFechar", S("Fechar"));
    setLeavesWithoutChecks(BTFechar);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(S("Dê um clique duplo sobre o nome para confirmar ou não depoisto para o funcionário"),
                                 this),
                      1);
    rodape->addWidget(BTFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbEmpresa);
    layout->addWidget(grMes);
    layout->addWidget(grArq);
    layout->addWidget(DBGrid3, 1);
    layout->addLayout(rodape);
    resize(1000, 640);

    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(DBGrid3, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid3DblClick(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TFR_CredFerias::~TFR_CredFerias() = default;

void TFR_CredFerias::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

QString TFR_CredFerias::mesAno() const
{
    return StrZero(CbMes->currentIndex() + 1, 2) + QString::number(SpinAno->value());
}

void TFR_CredFerias::FormShow()
{
    SpinAno->setValue(QDate::currentDate().year());
    // The month after the processing month is proposed (none after December).
    const int mes = m_mesProcessamento.left(2).toInt();
    CbMes->setCurrentIndex(mes >= 1 && mes <= 11 ? mes : -1);
    DataCredito->setDate(QDate::currentDate());
    if (!m_con)
        return;
    const auto e = m_con->execute(S("SELECT NOME FROM EMPRESA WHERE CODIGO = ?"), {m_empresa});
    LbEmpresa->setText(S("Empresa %1 - %2").arg(m_empresa).arg(e.rows.empty() ? QString() : e.rows[0][0].toString()));
    CbBanco->clear();
    for (const auto &l : m_con->execute(S("SELECT CODIGO, DESCRICAO FROM BANCOS ORDER BY DESCRICAO")).rows)
        CbBanco->addItem(l[1].toString().trimmed(), l[0].toString().trimmed());
    CbBanco->setCurrentIndex(-1);
    const auto lotes = m_con->execute(S("SELECT FIRST 1 LOTE FROM LOTES ORDER BY LOTE"));
    EdLote->setText(QString::number(lotes.rows.empty() ? 1 : lotes.rows[0][0].toInt() + 1));
}

void TFR_CredFerias::BitBtn4Click()
{
    if (EdLote->text().trimmed().isEmpty()) {
        ShowMessage(TextoInformeLote);
        EdLote->setFocus();
        return;
    }
    if (CbMes->currentIndex() < 0 || !m_con)
        return;
    CDS_ArqBco->setFiltered(false);
    CDS_ArqBco->emptyDataSet();
    for (const LinhaCreditoFerias &l : CarregaCreditoFerias(*m_con, m_empresa, mesAno())) {
        CDS_ArqBco->append();
        CDS_ArqBco->fieldByName(S("AGENCIA")).setAsString(l.f.agencia);
        CDS_ArqBco->fieldByName(S("BANCO")).setAsString(l.f.banco);
        CDS_ArqBco->fieldByName(S("CONTA")).setAsString(l.f.conta);
        CDS_ArqBco->fieldByName(S("CPF")).setAsString(l.f.cpf);
        CDS_ArqBco->fieldByName(S("DVCTA")).setAsString(l.f.dvConta);
        CDS_ArqBco->fieldByName(S("LIQUIDO")).setAsCurrency(l.f.liquido);
        CDS_ArqBco->fieldByName(S("NOME")).setAsString(l.f.nome);
        CDS_ArqBco->fieldByName(S("MATFUN")).setAsInteger(l.f.matFun);
        CDS_ArqBco->fieldByName(S("CODLOTE")).setAsInteger(EdLote->text().toInt());
        CDS_ArqBco->fieldByName(S("DVAGE")).setAsString(l.f.dvAgencia);
        CDS_ArqBco->fieldByName(S("PAGAR")).setAsInteger(l.pagar);
        CDS_ArqBco->post();
    }
    CDS_ArqBco->setIndexFieldNames(S("NOME"));
    CDS_ArqBco->first();
    EdArquivo->setText(NomeArquivoFerias(mesAno()));
    BitBtn3->show();
}

void TFR_CredFerias::BitBtn3Click()
{
    BitBtn2->show();
    const QString banco = CbBanco->currentData().toString();
    EdArquivo->setText(NomeArquivoFerias(mesAno(), CbBanco->currentText()));
    CDS_ArqBco->setFilter(S("BANCO = '%1'").arg(banco));
    CDS_ArqBco->setFiltered(true);
    CDS_ArqBco->first();
}

void TFR_CredFerias::DBGrid3DblClick()
{
    if (CDS_ArqBco->isEmpty())
        return;
    CDS_ArqBco->edit();
    Field &pagar = CDS_ArqBco->fieldByName(S("PAGAR"));
    pagar.setAsInteger(AlternaPagar(int(pagar.asInteger())));
    CDS_ArqBco->post();
}

void TFR_CredFerias::BitBtn5Click()
{
    if (!m_con)
        return;
    ClientDataSet empresa(S("EmpresaCredFer"));
    empresa.setConnection(m_con);
    empresa.setCommandText(S("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
    empresa.paramByName(S("wemp")).setAsInteger(m_empresa);
    empresa.open();
    TFR_PrintCredFer form(CDS_ArqBco, &empresa);
    form.RLLabel1->setCaption(TituloCreditoFerias(CbBanco->currentData().toString(), CbBanco->currentText(),
                                                  mesAno()));
    m_ultimaImpressao.reset();
    form.RLReport1->preview();
    m_ultimaImpressao = std::make_unique<report::PreparedReport>(form.RLReport1->prepared());
    CDS_ArqBco->first();
}

void TFR_CredFerias::BitBtn2Click()
{
    if (!m_con)
        return;
    PedidoCreditoFerias p;
    p.empresa = m_empresa;
    p.banco = CbBanco->currentData().toString();
    p.mesAno = mesAno();
    // HSBC's form numbers its records with the batch typed at the validation.
    p.lote = (p.banco == QLatin1String("399") ? EdLoteValidar : EdLote)->text().toInt();
    p.dataCredito = DataCredito->date();
    p.pasta = paths::mapPath(EdPasta->text().trimmed());
    p.arquivo = EdArquivo->text().trimmed();
    ClientDataSet &c = *CDS_ArqBco;
    c.setFiltered(false);
    for (c.first(); !c.eof(); c.next()) {
        LinhaCreditoFerias l;
        l.f.matFun = int(c.fieldByName(S("MATFUN")).asInteger());
        l.f.nome = c.fieldByName(S("NOME")).asString();
        l.f.cpf = c.fieldByName(S("CPF")).asString();
        l.f.banco = c.fieldByName(S("BANCO")).asString();
        l.f.agencia = c.fieldByName(S("AGENCIA")).asString();
        l.f.dvAgencia = c.fieldByName(S("DVAGE")).asString();
        l.f.conta = c.fieldByName(S("CONTA")).asString();
        l.f.dvConta = c.fieldByName(S("DVCTA")).asString();
        l.f.liquido = c.fieldByName(S("LIQUIDO")).asCurrency();
        l.pagar = int(c.fieldByName(S("PAGAR")).asInteger());
        p.linhas.push_back(l);
    }
    const ResultadoCredito r = GravaCreditoFerias(*m_con, p);
    QString texto;
    if (r.gravado)
        texto = S("Arquivo gerado com sucesso na pasta ") + EdPasta->text().trimmed() + S(" Com o nome.: ") + p.arquivo;
    else if (!r.falhas.isEmpty())
        texto = r.falhas.join(QLatin1Char('\n'));
    if (!r.deixados.isEmpty())
        texto += S("\n\nFicaram fora do arquivo (não enviados):\n") + r.deixados.join(QLatin1Char('\n'));
    if (!texto.isEmpty())
        ShowMessage(texto.trimmed());
    // Back to the whole list; the batch stays for the next run.
    c.first();
}

} // namespace zuzaz
