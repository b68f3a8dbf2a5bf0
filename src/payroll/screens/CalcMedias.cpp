#include "CalcMedias.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QGroupBox *radios(const QString &titulo, const char *nome, const QStringList &itens, QButtonGroup *&grupo,
                  QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto *l = new QHBoxLayout(g);
    grupo = new QButtonGroup(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], g);
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

QDateEdit *campoData(const char *nome, QWidget *pai)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setReadOnly(true);
    return d;
}

QPushButton *botao(const char *nome, const QString &texto, QBoxLayout *linha)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}

QString textoPagar(const QString &pagar)
{
    if (pagar == QLatin1String("P"))
        return QStringLiteral("Proporc.");
    if (pagar == QLatin1String("V"))
        return QStringLiteral("Vencidas");
    if (pagar == QLatin1String("N"))
        return QStringLiteral("Não");
    return pagar;
}

} // namespace

TFR_CalcMedias::TFR_CalcMedias(db::Connection &conexao, QWidget *parent)
    : QDialog(parent)
    , m_c(conexao)
{
    setObjectName(QStringLiteral("FR_CalcMedias"));
    setWindowTitle(QStringLiteral("TOLV - Cálculos Médias"));
    resize(760, 560);

    Medias_CDS = new ClientDataSet(QStringLiteral("Medias_CDS"), this);
    Medias_CDS->setConnection(&conexao);
    Medias_CDS->setCommandText(QStringLiteral(
        "SELECT M.CODIGO, M.MESANO, M.CODRDE, T.DESCRICAO AS DESCRDE, M.QUANT, M.VALOR, M.PAGAR FROM MEDIAS M "
        "LEFT JOIN TABREMDESC T ON T.CODIGO = M.CODRDE AND T.EMPRESA = M.EMPRESA "
        "WHERE M.MATFUN = :WMAT AND M.EMPRESA = :WEMP AND M.DATAINI = :WINI AND M.DATAFIM = :WFIM "
        "AND M.MEDIA_PARA = :WPARA ORDER BY M.MESANO, M.CODRDE"));
    Medias_CDS->persistentField(QStringLiteral("PAGAR")).onGetText = [](const Field &f) {
        return textoPagar(f.asString().trimmed());
    };
    Medias_CDS->persistentField(QStringLiteral("MESANO")).onGetText = [](const Field &f) {
        const QString m = f.asString().trimmed();
        return m.size() == 6 ? m.mid(4, 2) + QLatin1Char('/') + m.left(4) : m;
    };
    for (const char *v : {"QUANT", "VALOR"})
        Medias_CDS->persistentField(QString::fromLatin1(v)).setDisplayFormat(QStringLiteral("#,##0.00"));
    Medias_DS = new DataSource(Medias_CDS, this);

    CDS_ResMedia = new ClientDataSet(QStringLiteral("CDS_ResMedia"), this);
    CDS_ResMedia->addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    CDS_ResMedia->addFieldDef(QStringLiteral("PAGAR"), FieldType::String, 1);
    CDS_ResMedia->addFieldDef(QStringLiteral("MESES"), FieldType::Integer);
    for (const char *v : {"QUANT", "VALOR", "MEDIAQT", "MEDIA"})
        CDS_ResMedia->addFieldDef(QString::fromLatin1(v), FieldType::Currency, 4);
    CDS_ResMedia->createDataSet();
    CDS_ResMedia->fieldByName(QStringLiteral("PAGAR")).onGetText = [](const Field &f) {
        return textoPagar(f.asString().trimmed());
    };
    for (const char *v : {"QUANT", "VALOR", "MEDIAQT", "MEDIA"})
        CDS_ResMedia->fieldByName(QString::fromLatin1(v)).setDisplayFormat(QStringLiteral("#,##0.00"));
    DS_ResMedia = new DataSource(CDS_ResMedia, this);

    auto *corpo = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    corpo->addLayout(topo);
    auto *periodo = new QGroupBox(QStringLiteral("Periodo a Calcular"), this);
    auto *lp = new QHBoxLayout(periodo);
    DataIni = campoData("DataIni", periodo);
    DataFim = campoData("DataFim", periodo);
    lp->addWidget(DataIni);
    lp->addWidget(new QLabel(QStringLiteral("a"), periodo));
    lp->addWidget(DataFim);
    topo->addWidget(periodo);
    wpara = radios(QStringLiteral("Para"), "wpara", {QStringLiteral("Rescisão"), QStringLiteral("Férias"),
                                                     QStringLiteral("Décimo")},
                   Para_BG, this);
    wpara->setEnabled(false);
    topo->addWidget(wpara);
    Liberado = radios(QStringLiteral("Liberado"), "Liberado", {QStringLiteral("Sim"), QStringLiteral("Não")},
                      Liberado_BG, this);
    Liberado->setEnabled(false);
    topo->addWidget(Liberado);
    PermCalc = new QGroupBox(this);
    PermCalc->setObjectName(QStringLiteral("PermCalc"));
    topo->addWidget(PermCalc);

    LBAviso = new QLabel(QStringLiteral("Férias não liberadas Libere antes caso não queira pg médias deste periodo"), this);
    LBAviso->setObjectName(QStringLiteral("LBAviso"));
    corpo->addWidget(LBAviso);

    DBGridMeses = new DBGrid(Medias_DS, this);
    DBGridMeses->setObjectName(QStringLiteral("DBGridMeses"));
    DBGridMeses->addColumn(QStringLiteral("MESANO"), QStringLiteral("Mês/Ano"), 70);
    DBGridMeses->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 55);
    DBGridMeses->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 230);
    DBGridMeses->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 80);
    DBGridMeses->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    DBGridMeses->addColumn(QStringLiteral("PAGAR"), QStringLiteral("Pagar"), 80);
    corpo->addWidget(DBGridMeses, 3);

    DBGridResumo = new DBGrid(DS_ResMedia, this);
    DBGridResumo->setObjectName(QStringLiteral("DBGridResumo"));
    DBGridResumo->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 55);
    DBGridResumo->addColumn(QStringLiteral("PAGAR"), QStringLiteral("Pagar"), 80);
    DBGridResumo->addColumn(QStringLiteral("MESES"), QStringLiteral("Meses"), 55);
    DBGridResumo->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 80);
    DBGridResumo->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    DBGridResumo->addColumn(QStringLiteral("MEDIAQT"), QStringLiteral("Média"), 80);
    DBGridResumo->addColumn(QStringLiteral("MEDIA"), QStringLiteral("Média Pg."), 100);
    corpo->addWidget(DBGridResumo, 2);

    auto *linha = new QHBoxLayout;
    corpo->addLayout(linha);
    BTCalcular = botao("BTCalcular", QStringLiteral("Calcular"), linha);
    BTRecalcular = botao("BTRecalcular", QStringLiteral("Recalcular"), linha);
    BTExcluir = botao("BTExcluir", QStringLiteral("Excluir"), linha);
    linha->addStretch();
    BTGrava = botao("BTGrava", QStringLiteral("Salvar e Gravar"), linha);
    BTFechar = botao("BTFechar", QStringLiteral("Apenas fechar sem gravar"), linha);
    connect(BTCalcular, &QPushButton::clicked, this, [this] { guarded([&] { BTCalcularClick(); }); });
    connect(BTRecalcular, &QPushButton::clicked, this, [this] { guarded([&] { BTRecalcularClick(); }); });
    connect(BTExcluir, &QPushButton::clicked, this, [this] { guarded([&] { BTExcluirClick(); }); });
    connect(BTGrava, &QPushButton::clicked, this, &QDialog::accept);
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFR_CalcMedias::prepara(const PeriodoMedia &periodo, bool liberado)
{
    m_periodo = periodo;
    DataIni->setDate(periodo.inicio);
    DataFim->setDate(periodo.fim);
    if (QAbstractButton *b = Para_BG->button(int(periodo.para)))
        b->setChecked(true);
    Liberado_BG->button(liberado ? 0 : 1)->setChecked(true);
    PermCalc->setVisible(!liberado);
    recarrega();
}

void TFR_CalcMedias::recarrega()
{
    ClientDataSet &m = *Medias_CDS;
    m.close();
    m.paramByName(QStringLiteral("WMAT")).setAsInteger(m_periodo.matFun);
    m.paramByName(QStringLiteral("WEMP")).setAsInteger(m_periodo.empresa);
    m.paramByName(QStringLiteral("WINI")).setValue(m_periodo.inicio);
    m.paramByName(QStringLiteral("WFIM")).setValue(m_periodo.fim);
    m.paramByName(QStringLiteral("WPARA")).setAsString(QString::number(int(m_periodo.para)));
    m.open();
    const bool vazio = m.isEmpty();
    BTCalcular->setVisible(vazio);
    BTRecalcular->setVisible(!vazio);

    ClientDataSet &r = *CDS_ResMedia;
    r.emptyDataSet();
    for (const ResumoMedia &linha : ResumoMedias(m_c, m_periodo)) {
        r.append();
        r.fieldByName(QStringLiteral("CODRDE")).setAsString(linha.codigo);
        r.fieldByName(QStringLiteral("PAGAR")).setAsString(linha.pagar);
        r.fieldByName(QStringLiteral("MESES")).setAsInteger(linha.meses);
        r.fieldByName(QStringLiteral("QUANT")).setAsCurrency(linha.quantidade);
        r.fieldByName(QStringLiteral("VALOR")).setAsCurrency(linha.valor);
        r.fieldByName(QStringLiteral("MEDIAQT")).setAsCurrency(linha.mediaQt());
        r.fieldByName(QStringLiteral("MEDIA")).setAsCurrency(linha.media());
        r.post();
    }
    r.first();
}

void TFR_CalcMedias::BTCalcularClick()
{
    ApuraMedias(m_c, m_periodo);
    recarrega();
    if (CDS_ResMedia->isEmpty())
        reject();
}

void TFR_CalcMedias::BTRecalcularClick()
{
    if (!prompter().confirm(QStringLiteral("Quer Realmente Recalcular ?"), QStringLiteral("Médias")))
        return;
    RecalculaMedias(m_c, m_periodo);
    recarrega();
    if (CDS_ResMedia->isEmpty())
        reject();
}

void TFR_CalcMedias::BTExcluirClick()
{
    if (Medias_CDS->isEmpty())
        return;
    ExcluiMesMedia(m_c, m_periodo.empresa, int(Medias_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger()));
    const QVariant codigo = Medias_CDS->fieldByName(QStringLiteral("CODIGO")).value();
    recarrega();
    Medias_CDS->locate(QStringLiteral("CODIGO"), {codigo});
}

} // namespace zuzaz
