// The console's "Diversos" tab: yearly vacation periods of one employee.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/PeriodosFerias.h"

#include <QDateEdit>
#include <QSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
const QString formatoData = QStringLiteral("dd/MM/yyyy");

enum ColunaPeriodo { IniAqu, FimAqu, IniG, FimG, Dias };

QTableWidgetItem *celula(const QString &texto, bool editavel)
{
    auto *i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
} // namespace

void TFR_Rotinas::montaDiversos()
{
    TabDiversos = new QWidget(PageControl1);
    TabDiversos->setObjectName(S("TabDiversos"));
    PageControl1->addTab(TabDiversos, S("Diversos"));

    CDS_FunFerias = new ClientDataSet(S("CDS_FunFerias"), this);
    CDS_FunFerias->setConnection(m_conexao);
    CDS_FunFerias->setCommandText(S("SELECT CODIGO, NOME, ADMISSAO, DESLIG, CODAFT FROM FUNCIONARIOS WHERE EMP = :WEMP ORDER BY NOME"));
    DS_FunFerias = new DataSource(CDS_FunFerias, this);
    DBGridFun = new DBGrid(DS_FunFerias, TabDiversos);
    DBGridFun->setObjectName(S("DBGridFun"));
    DBGridFun->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridFun->addColumn(S("NOME"), S("Nome"), 260);
    DBGridFun->addColumn(S("ADMISSAO"), S("Admissão"), 85);
    DBGridFun->addColumn(S("DESLIG"), S("Desligamento"), 90);
    DBGridFun->addColumn(S("CODAFT"), S("Afast"), 45);
    DBGridFun->setReadOnly(true);
    DBGridFun->setColumnSearch(true);

    auto *gerador = new QGroupBox(S("Períodos de Férias"), TabDiversos);
    DtIniAqu = new QDateEdit(gerador);
    DtIniAqu->setObjectName(S("DtIniAqu"));
    setupDatePicker(DtIniAqu);
    DtFimAqu = new QDateEdit(gerador);
    DtFimAqu->setObjectName(S("DtFimAqu"));
    setupDatePicker(DtFimAqu);
    EdAnos = new QLineEdit(gerador);
    EdAnos->setObjectName(S("EdAnos"));
    EdAnos->setMaximumWidth(50);
    BtGerar = botaoNomeado(gerador, "BtGerar", S("Gerar"));
    BtLiberar = botaoNomeado(gerador, "BtLiberar", S("Liberar"));
    BtLimpar = botaoNomeado(gerador, "BtLimpar", S("Limpar"));
    GridPeriodos = new QTableWidget(0, 5, gerador);
    GridPeriodos->setObjectName(S("GridPeriodos"));
    GridPeriodos->setHorizontalHeaderLabels({S("Inicio Aquisição"), S("Fim Aquisição"), S("Inicio Gozo"), S("Fim Gozo"), S("Dias")});
    GridPeriodos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *linhaGerar = new QHBoxLayout;
    linhaGerar->addWidget(new QLabel(S("Aquisição"), gerador));
    linhaGerar->addWidget(DtIniAqu);
    linhaGerar->addWidget(new QLabel(S("a"), gerador));
    linhaGerar->addWidget(DtFimAqu);
    linhaGerar->addWidget(new QLabel(S("Anos"), gerador));
    linhaGerar->addWidget(EdAnos);
    linhaGerar->addWidget(BtGerar);
    linhaGerar->addWidget(BtLiberar);
    linhaGerar->addWidget(BtLimpar);
    linhaGerar->addStretch();
    auto *lg = new QVBoxLayout(gerador);
    lg->addLayout(linhaGerar);
    lg->addWidget(new QLabel(S("Digite o início e o fim do gozo de cada período (dd/mm/aaaa); sem o fim, contam-se os dias."),
                             gerador));
    lg->addWidget(GridPeriodos, 1);

    CDS_Ferias = new ClientDataSet(S("CDS_Ferias"), this);
    CDS_Ferias->setConnection(m_conexao);
    CDS_Ferias->setCommandText(S("SELECT INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, SITREC FROM RECFER "
                                 "WHERE MATFUN = :WMAT AND EMPRESA = :WEMP ORDER BY INIAQU, INIG01"));
    DS_Ferias = new DataSource(CDS_Ferias, this);
    DBGridFerias = new DBGrid(DS_Ferias, TabDiversos);
    DBGridFerias->setObjectName(S("DBGridFerias"));
    DBGridFerias->addColumn(S("INIAQU"), S("Inicio Aquisição"), 110);
    DBGridFerias->addColumn(S("FIMAQU"), S("Fim Aquisição"), 110);
    DBGridFerias->addColumn(S("INIG01"), S("Inicio Gozo"), 100);
    DBGridFerias->addColumn(S("FIMG01"), S("Fim Gozo"), 100);
    DBGridFerias->addColumn(S("DIAS01"), S("Dias"), 50);
    DBGridFerias->addColumn(S("SITREC"), S("Situação"), 70);
    DBGridFerias->setReadOnly(true);

    // "Já Gozadas": the current receipt's acquisition and first enjoyment, edited in place.
    auto *recibo = new QHBoxLayout;
    auto data = [&](const char *nome) {
        auto *d = new QDateEdit(TabDiversos);
        d->setObjectName(QString::fromLatin1(nome));
        setupDatePicker(d);
        return d;
    };
    DtRecIniAqu = data("DtRecIniAqu");
    DtRecFimAqu = data("DtRecFimAqu");
    DtRecIniG = data("DtRecIniG");
    DtRecFimG = data("DtRecFimG");
    SpinRecDias = new QSpinBox(TabDiversos);
    SpinRecDias->setObjectName(S("SpinRecDias"));
    SpinRecDias->setRange(0, 60);
    BtRecAlterar = botaoNomeado(TabDiversos, "BtRecAlterar", S("Alterar"));
    BtRecSalvar = botaoNomeado(TabDiversos, "BtRecSalvar", S("Salvar"));
    BtRecCancelar = botaoNomeado(TabDiversos, "BtRecCancelar", S("Cancelar"));
    for (QWidget *w : std::initializer_list<QWidget *>{DtRecIniAqu, DtRecFimAqu, DtRecIniG, DtRecFimG, SpinRecDias, BtRecAlterar,
                                                       BtRecSalvar, BtRecCancelar})
        recibo->addWidget(w);
    recibo->addStretch();

    auto *direita = new QVBoxLayout;
    direita->addWidget(gerador, 3);
    direita->addWidget(new QLabel(S("Já Gozadas"), TabDiversos));
    direita->addWidget(DBGridFerias, 2);
    direita->addLayout(recibo);
    auto *l = new QHBoxLayout(TabDiversos);
    l->addWidget(DBGridFun, 2);
    l->addLayout(direita, 3);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabDiversos && !CDS_FunFerias->active())
            guarded([this] {
                CDS_FunFerias->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
                CDS_FunFerias->open();
                mostraRecibos();
            });
    });
    connect(DS_FunFerias, &DataSource::currentRowChanged, this, [this] { guarded([this] { mostraRecibos(); }); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        GridPeriodos->setRowCount(0);
        ajustaBotoesFerias();
    });
    connect(BtRecAlterar, &QPushButton::clicked, this, [this] { guarded([this] { BtRecAlterarClick(); }); });
    connect(BtRecSalvar, &QPushButton::clicked, this, [this] { guarded([this] { BtRecSalvarClick(); }); });
    connect(BtRecCancelar, &QPushButton::clicked, this, [this] {
        m_editandoRecibo = false;
        ajustaBotoesFerias();
    });
    connect(DS_Ferias, &DataSource::currentRowChanged, this, [this] { mostraRecibo(); });
    ajustaBotoesFerias();
}

void TFR_Rotinas::ajustaBotoesFerias()
{
    const bool temPeriodos = GridPeriodos->rowCount() > 0;
    BtGerar->setVisible(!temPeriodos);
    BtLiberar->setVisible(temPeriodos);
    BtLimpar->setVisible(temPeriodos);
    DBGridFun->setEnabled(!temPeriodos && !m_editandoRecibo);  // the periods belong to the employee they were made for
    // The receipts are edited while no period is proposed.
    if (temPeriodos)
        m_editandoRecibo = false;
    BtRecAlterar->setVisible(!temPeriodos && !m_editandoRecibo);
    BtRecSalvar->setVisible(!temPeriodos && m_editandoRecibo);
    BtRecCancelar->setVisible(!temPeriodos && m_editandoRecibo);
    for (QWidget *w : std::initializer_list<QWidget *>{DtRecIniAqu, DtRecFimAqu, DtRecIniG, DtRecFimG, SpinRecDias})
        w->setEnabled(m_editandoRecibo);
    DBGridFerias->setEnabled(!m_editandoRecibo);
}

void TFR_Rotinas::mostraRecibo()
{
    if (m_editandoRecibo || !CDS_Ferias->active() || CDS_Ferias->isEmpty())
        return;
    DtRecIniAqu->setDate(CDS_Ferias->fieldByName(S("INIAQU")).asDate());
    DtRecFimAqu->setDate(CDS_Ferias->fieldByName(S("FIMAQU")).asDate());
    DtRecIniG->setDate(CDS_Ferias->fieldByName(S("INIG01")).asDate());
    DtRecFimG->setDate(CDS_Ferias->fieldByName(S("FIMG01")).asDate());
    SpinRecDias->setValue(int(CDS_Ferias->fieldByName(S("DIAS01")).asInteger()));
}

void TFR_Rotinas::BtRecAlterarClick()
{
    if (!CDS_Ferias->active() || CDS_Ferias->isEmpty())
        return;
    mostraRecibo();
    m_reciboIniG = CDS_Ferias->fieldByName(S("INIG01")).asDate();
    m_editandoRecibo = true;
    ajustaBotoesFerias();
    DtRecIniAqu->setFocus();
}

void TFR_Rotinas::BtRecSalvarClick()
{
    if (!m_editandoRecibo)
        return;
    PeriodoFerias p;
    p.iniAqu = DtRecIniAqu->date();
    p.fimAqu = DtRecFimAqu->date();
    p.iniG = DtRecIniG->date();
    p.fimG = DtRecFimG->date();
    p.dias = SpinRecDias->value();
    const int matFun = int(CDS_FunFerias->fieldByName(S("CODIGO")).asInteger());
    try {
        const ResultadoLancamento r = AlteraReciboFerias(*m_conexao, sessao().CodEmpresa, matFun, m_reciboIniG, p);
        m_editandoRecibo = false;
        ajustaBotoesFerias();
        mostraRecibos();
        CDS_Ferias->locate(S("INIG01"), {p.iniG});
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

void TFR_Rotinas::mostraRecibos()
{
    CDS_Ferias->close();
    if (!CDS_FunFerias->active() || CDS_FunFerias->isEmpty())
        return;
    CDS_Ferias->paramByName(S("WMAT")).setAsInteger(int(CDS_FunFerias->fieldByName(S("CODIGO")).asInteger()));
    CDS_Ferias->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    CDS_Ferias->open();
    mostraRecibo();
}

void TFR_Rotinas::BtGerarClick()
{
    if (!CDS_FunFerias->active() || CDS_FunFerias->isEmpty()) {
        ShowMessage(S("Escolha o funcionário."));
        return;
    }
    bool ok = false;
    const int anos = EdAnos->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessage(S("\"%1\" não é um número inteiro de anos.").arg(EdAnos->text().trimmed()));
        return;
    }
    QList<PeriodoFerias> l;
    try {
        l = GeraPeriodosFerias(DtIniAqu->date(), DtFimAqu->date(), anos);
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return;
    }
    m_matFunFerias = int(CDS_FunFerias->fieldByName(S("CODIGO")).asInteger());
    GridPeriodos->setRowCount(0);
    for (const PeriodoFerias &p : l) {
        const int r = GridPeriodos->rowCount();
        GridPeriodos->insertRow(r);
        GridPeriodos->setItem(r, IniAqu, celula(p.iniAqu.toString(formatoData), false));
        GridPeriodos->setItem(r, FimAqu, celula(p.fimAqu.toString(formatoData), false));
        GridPeriodos->setItem(r, IniG, celula(QString(), true));
        GridPeriodos->setItem(r, FimG, celula(QString(), true));
        GridPeriodos->setItem(r, Dias, celula(QString::number(p.dias), true));
    }
    // The acquisition pickers move on past the last period, ready for another run.
    DtIniAqu->setDate(l.last().fimAqu.addDays(1));
    DtFimAqu->setDate(l.last().fimAqu.addDays(1).addYears(1).addDays(-1));
    ajustaBotoesFerias();
    GridPeriodos->setCurrentCell(0, IniG);
    GridPeriodos->setFocus();
}

void TFR_Rotinas::BtLiberarClick()
{
    auto texto = [&](int r, int c) {
        QTableWidgetItem *i = GridPeriodos->item(r, c);
        return i ? i->text().trimmed() : QString();
    };
    QList<PeriodoFerias> l;
    for (int r = 0; r < GridPeriodos->rowCount(); ++r) {
        PeriodoFerias p;
        p.iniAqu = QDate::fromString(texto(r, IniAqu), formatoData);
        p.fimAqu = QDate::fromString(texto(r, FimAqu), formatoData);
        bool ok = true;
        if (!texto(r, IniG).isEmpty() && !(p.iniG = QDate::fromString(texto(r, IniG), formatoData)).isValid())
            ok = false;
        if (!texto(r, FimG).isEmpty() && !(p.fimG = QDate::fromString(texto(r, FimG), formatoData)).isValid())
            ok = false;
        bool diasOk = true;
        if (!texto(r, Dias).isEmpty())
            p.dias = texto(r, Dias).toInt(&diasOk);
        if (!ok || !diasOk) {
            ShowMessage(S("Período %1: datas no formato dd/mm/aaaa e dias um número inteiro. Nada foi gravado.").arg(r + 1));
            return;
        }
        l << p;
    }
    try {
        const ResultadoLancamento res = LiberaPeriodosFerias(*m_conexao, sessao().CodEmpresa, m_matFunFerias, l);
        GridPeriodos->setRowCount(0);
        ajustaBotoesFerias();
        mostraRecibos();
        ShowMessage(res.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

} // namespace zuzaz
