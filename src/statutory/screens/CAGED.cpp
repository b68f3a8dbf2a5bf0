#include "CAGED.h"

#include "PrintCAGED.h"

#include "statutory/MovimentosCAGED.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/system/PathMapper.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const QStringList &nomesMeses()
{
    static const QStringList m{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

QString texto(const QString &s)
{
    return s.trimmed();
}

} // namespace

TFR_CAGED::TFR_CAGED(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(QStringLiteral("FR_CAGED"));
    setWindowTitle(QStringLiteral("CAGED-Cadastro Geral de Empregados e Desempregados"));
    resize(900, 600);

    CBMes = new QComboBox(this);
    CBMes->setObjectName(QStringLiteral("CBMes"));
    CBMes->addItems(nomesMeses());
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1997, QDate::currentDate().year() + 1);
    // The real folder the file goes to, as this machine names it.
    EdPasta = new QLineEdit(paths::localPath(QStringLiteral("C:\\VELMO\\ZUZAZ")), this);
    EdPasta->setObjectName(QStringLiteral("EdPasta"));
    EdPrimeiroDia = new QLineEdit(this);
    EdPrimeiroDia->setObjectName(QStringLiteral("EdPrimeiroDia"));

    RGTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    RGTipo->setObjectName(QStringLiteral("RGTipo"));
    RBNormal = new QRadioButton(QStringLiteral("Normal"), RGTipo);
    RBAcerto = new QRadioButton(QStringLiteral("Acerto"), RGTipo);
    RBNormal->setChecked(true);
    auto *lt = new QVBoxLayout(RGTipo);
    lt->addWidget(RBNormal);
    lt->addWidget(RBAcerto);

    BitBtn1 = new QPushButton(QStringLiteral("Executar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(QStringLiteral("Gravar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setVisible(false);
    BitBtn4 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    Caged_CDS = new ClientDataSet(QStringLiteral("Caged_CDS"), this);
    Caged_CDS->addFieldDef(QStringLiteral("IMPRIM"), FieldType::String, 1);
    Caged_CDS->addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    Caged_CDS->addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    Caged_CDS->addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    Caged_CDS->addFieldDef(QStringLiteral("DESLIG"), FieldType::Date);
    Caged_CDS->addFieldDef(QStringLiteral("CAGED_ADM"), FieldType::String, 2);
    Caged_CDS->addFieldDef(QStringLiteral("CADGED_OCO"), FieldType::String, 2);
    Caged_CDS->addFieldDef(QStringLiteral("SALARIO"), FieldType::Currency);
    Caged_CDS->addFieldDef(QStringLiteral("PIS"), FieldType::String, 20);
    Caged_CDS->addFieldDef(QStringLiteral("CPF"), FieldType::String, 20);
    Caged_CDS->addFieldDef(QStringLiteral("INDICE"), FieldType::Integer);
    Caged_CDS->createDataSet();
    DS_Caged = new DataSource(Caged_CDS, this);
    DBGrid1 = new DBGrid(DS_Caged, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("Imprim"), 50);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 240);
    DBGrid1->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80);
    DBGrid1->addColumn(QStringLiteral("DESLIG"), QStringLiteral("Deslig"), 80);
    DBGrid1->addColumn(QStringLiteral("CAGED_ADM"), QStringLiteral("Cod.Adm"), 60);
    DBGrid1->addColumn(QStringLiteral("CADGED_OCO"), QStringLiteral("Cod.Oco"), 60);
    DBGrid1->addColumn(QStringLiteral("SALARIO"), QStringLiteral("Salário"), 90);
    DBGrid1->addColumn(QStringLiteral("PIS"), QStringLiteral("PIS"), 100);
    DBGrid1->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 100);
    DBGrid1->setReadOnly(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Mês"), CBMes);
    form->addRow(QStringLiteral("Ano"), SpinEdit1);
    form->addRow(QStringLiteral("Pasta"), EdPasta);
    form->addRow(QStringLiteral("Primeiro Dia"), EdPrimeiroDia);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn4);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    auto *topo = new QHBoxLayout;
    topo->addLayout(form);
    topo->addWidget(RGTipo);
    topo->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1, &DBGrid::titleClicked, this, [this](int c) { guarded([this, c] { DBGrid1TitleClick(c); }); });

    FormShow();
}

TFR_CAGED::~TFR_CAGED() = default;

void TFR_CAGED::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

// The month and year start at the processing month.
void TFR_CAGED::FormShow()
{
    const QString mesAno = sessao().MesAno;
    bool okMes = false, okAno = false;
    const int mes = mesAno.left(2).toInt(&okMes);
    const int ano = mesAno.mid(2, 4).toInt(&okAno);
    if (okMes && mes >= 1 && mes <= 12)
        CBMes->setCurrentIndex(mes - 1);
    if (okAno)
        SpinEdit1->setValue(ano);
}

void TFR_CAGED::BitBtn1Click()
{
    if (!m_conexao)
        return;
    const int mes = CBMes->currentIndex() + 1;
    const int ano = SpinEdit1->value();
    const QDate inicio(ano, mes, 1);
    const QDate fim(ano, mes, inicio.daysInMonth());
    const Sessao &s = sessao();
    m_movimentos = ListaMovimentosCAGED(*m_conexao, s.CodEmpresa, inicio, fim, s.NumTabSalarios);
    m_mes = mes;
    m_ano = ano;

    Caged_CDS->emptyDataSet();
    Caged_CDS->setIndexFieldNames(QString());
    for (std::size_t i = 0; i < m_movimentos.size(); ++i) {
        const MovimentoCAGED &m = m_movimentos[i];
        Caged_CDS->append();
        Caged_CDS->fieldByName(QStringLiteral("IMPRIM")).setAsString(QStringLiteral("0"));
        Caged_CDS->fieldByName(QStringLiteral("CODIGO")).setAsInteger(m.codigo);
        Caged_CDS->fieldByName(QStringLiteral("NOME")).setAsString(m.nome);
        if (m.admissao.isValid())
            Caged_CDS->fieldByName(QStringLiteral("ADMISSAO")).setAsDate(m.admissao);
        if (m.desligamento.isValid())
            Caged_CDS->fieldByName(QStringLiteral("DESLIG")).setAsDate(m.desligamento);
        Caged_CDS->fieldByName(QStringLiteral("CAGED_ADM")).setAsString(m.cagedAdmissao);
        Caged_CDS->fieldByName(QStringLiteral("CADGED_OCO")).setAsString(m.cagedOcorrencia);
        Caged_CDS->fieldByName(QStringLiteral("SALARIO")).setAsCurrency(m.salario);
        Caged_CDS->fieldByName(QStringLiteral("PIS")).setAsString(m.pis);
        Caged_CDS->fieldByName(QStringLiteral("CPF")).setAsString(m.cpf);
        Caged_CDS->fieldByName(QStringLiteral("INDICE")).setAsInteger(qint64(i));
        Caged_CDS->post();
    }
    Caged_CDS->first();

    EdPrimeiroDia->setText(PrimeiroDiaCAGED(*m_conexao, s.CodEmpresa, s.MesAno));
    BitBtn3->setVisible(!m_movimentos.empty());
}

void TFR_CAGED::DBGrid1DblClick()
{
    if (!Caged_CDS->active() || Caged_CDS->isEmpty())
        return;
    Field &f = Caged_CDS->fieldByName(QStringLiteral("IMPRIM"));
    Caged_CDS->edit();
    f.setAsString(f.asString() == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
    Caged_CDS->post();
}

void TFR_CAGED::DBGrid1TitleClick(int column)
{
    LocalizaColuna(*DBGrid1, column);
}

DadosCAGED TFR_CAGED::dadosArquivo() const
{
    DadosCAGED dados;
    dados.mes = m_mes;
    dados.ano = m_ano;
    if (m_conexao)
        dados.empresa = EmpresaCAGEDDe(*m_conexao, sessao().CodEmpresa);
    dados.primeiroDia = texto(EdPrimeiroDia->text());
    for (Caged_CDS->first(); !Caged_CDS->eof(); Caged_CDS->next()) {
        const qint64 i = Caged_CDS->fieldByName(QStringLiteral("INDICE")).asInteger();
        if (i < 0 || std::size_t(i) >= m_movimentos.size())
            continue;
        MovimentoCAGED m = m_movimentos[std::size_t(i)];
        m.selecionado = Caged_CDS->fieldByName(QStringLiteral("IMPRIM")).asString() == QLatin1String("0");
        dados.movimentos.push_back(std::move(m));
    }
    Caged_CDS->first();
    return dados;
}

void TFR_CAGED::BitBtn3Click()
{
    if (m_movimentos.empty())
        return;
    GravaArquivoCAGED(dadosArquivo(), paths::mapPath(EdPasta->text()));
}

// The list as it stands (every row, in its current order), under the month it was read for.
void TFR_CAGED::BitBtn4Click()
{
    ClientDataSet *empresa = DMDados ? DMDados->CDS_Empresa : nullptr;
    if (empresa) {
        if (!empresa->active())
            empresa->open();
        empresa->locate(QStringLiteral("CODIGO"), {sessao().CodEmpresa});
    }
    TFR_PrintCAGED impressao(Caged_CDS, empresa);
    const int mes = m_mes ? m_mes : CBMes->currentIndex() + 1;
    const int ano = m_ano ? m_ano : SpinEdit1->value();
    impressao.RLLabel1->setCaption(QStringLiteral("Referente ao Mês..: ") + StrZero(mes, 2) + QStringLiteral("/") +
                                   QString::number(ano));
    impressao.RLReport1->preview();
}

void TFR_CAGED::BitBtn2Click()
{
    Caged_CDS->emptyDataSet();
    m_movimentos.clear();
    close();
}

} // namespace zuzaz
