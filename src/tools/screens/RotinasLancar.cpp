// The "Lançar" sub-tabs "Férias" and "Afastamentos" of the maintenance console: the loaded
// employee's vacation receipt and leaves, keyed beside the month from another system.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/LancaFeriasAfastamentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

QDateEdit *campoData(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    setupDatePicker(d);
    return d;
}

// The pass's message, or its refusal; true when it wrote.
template <typename F>
bool executaPasso(F &&passo)
{
    try {
        ShowMessage(passo().mensagem());
        return true;
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return false;
    }
}
} // namespace

void TFR_Rotinas::montaFerias()
{
    TabFerias = new QWidget(PageControl2);
    TabFerias->setObjectName(S("TabFerias"));
    PageControl2->addTab(TabFerias, S("Férias"));
    DtFerIniAqu = campoData(TabFerias, "DtFerIniAqu");
    DtFerFimAqu = campoData(TabFerias, "DtFerFimAqu");
    DtFerIniG = campoData(TabFerias, "DtFerIniG");
    DtFerFimG = campoData(TabFerias, "DtFerFimG");
    LbFerDias = new QLabel(TabFerias);
    LbFerDias->setObjectName(S("LbFerDias"));
    BtFerSalvar = botaoNomeado(TabFerias, "BtFerSalvar", S("Salvar"));
    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(S("Inicio Aquisição"), TabFerias), 0, 0);
    campos->addWidget(DtFerIniAqu, 0, 1);
    campos->addWidget(new QLabel(S("Fim Aquisição"), TabFerias), 0, 2);
    campos->addWidget(DtFerFimAqu, 0, 3);
    campos->addWidget(new QLabel(S("Inicio Gozo"), TabFerias), 1, 0);
    campos->addWidget(DtFerIniG, 1, 1);
    campos->addWidget(new QLabel(S("Fim Gozo"), TabFerias), 1, 2);
    campos->addWidget(DtFerFimG, 1, 3);
    campos->addWidget(LbFerDias, 1, 4);
    campos->addWidget(BtFerSalvar, 1, 5);
    campos->setColumnStretch(6, 1);

    CDS_RecFer = new ClientDataSet(S("CDS_RecFer"), this);
    CDS_RecFer->setConnection(m_conexao);
    CDS_RecFer->setCommandText(S("SELECT INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, BRUTO1, DESC01, LIQU01, SITREC FROM RECFER "
                                 "WHERE MATFUN = :WMAT AND EMPRESA = :WEMP ORDER BY INIG01"));
    DS_RecFer = new DataSource(CDS_RecFer, this);
    DBGridRecFer = new DBGrid(DS_RecFer, TabFerias);
    DBGridRecFer->setObjectName(S("DBGridRecFer"));
    DBGridRecFer->addColumn(S("INIAQU"), S("Inicio Aquisição"), 110);
    DBGridRecFer->addColumn(S("FIMAQU"), S("Fim Aquisição"), 110);
    DBGridRecFer->addColumn(S("INIG01"), S("Inicio Gozo"), 100);
    DBGridRecFer->addColumn(S("FIMG01"), S("Fim Gozo"), 100);
    DBGridRecFer->addColumn(S("DIAS01"), S("Dias"), 50);
    DBGridRecFer->addColumn(S("BRUTO1"), S("Bruto 1o Período"), 110);
    DBGridRecFer->addColumn(S("DESC01"), S("Descontos"), 100);
    DBGridRecFer->addColumn(S("LIQU01"), S("Líquido"), 100);
    DBGridRecFer->setReadOnly(true);
    auto *l = new QVBoxLayout(TabFerias);
    l->addLayout(campos);
    l->addWidget(new QLabel(S("Os itens de férias do mês lançado (menos o 521) vão para o recibo."), TabFerias));
    l->addWidget(DBGridRecFer, 1);

    // Enjoyment of 30 days by default; the days follow the dates.
    connect(DtFerIniG, &QDateEdit::dateChanged, this, [this](const QDate &d) { DtFerFimG->setDate(d.addDays(29)); });
    connect(DtFerFimG, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        LbFerDias->setText(S("Dias: %1").arg(DtFerIniG->date().daysTo(d) + 1));
    });
    connect(DtFerIniAqu, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { DtFerFimAqu->setDate(d.addYears(1).addDays(-1)); });
}

void TFR_Rotinas::montaAfastamentos()
{
    TabAfastamentos = new QWidget(PageControl2);
    TabAfastamentos->setObjectName(S("TabAfastamentos"));
    PageControl2->addTab(TabAfastamentos, S("Afastamentos"));
    CBAfast = new QComboBox(TabAfastamentos);
    CBAfast->setObjectName(S("CBAfast"));
    CBAfast->setMinimumWidth(300);
    DtAftIni = campoData(TabAfastamentos, "DtAftIni");
    DtAftFim = campoData(TabAfastamentos, "DtAftFim");
    CkAftSemFim = new QCheckBox(S("Sem fim"), TabAfastamentos);
    CkAftSemFim->setObjectName(S("CkAftSemFim"));
    BtAftIncluir = botaoNomeado(TabAfastamentos, "BtAftIncluir", S("Incluir"));
    BtAftExcluir = botaoNomeado(TabAfastamentos, "BtAftExcluir", S("Excluir"));
    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(S("Afastamento"), TabAfastamentos));
    campos->addWidget(CBAfast);
    campos->addWidget(new QLabel(S("Inicio"), TabAfastamentos));
    campos->addWidget(DtAftIni);
    campos->addWidget(new QLabel(S("Fim"), TabAfastamentos));
    campos->addWidget(DtAftFim);
    campos->addWidget(CkAftSemFim);
    campos->addWidget(BtAftIncluir);
    campos->addWidget(BtAftExcluir);
    campos->addStretch();

    CDS_Ocorrencias = new ClientDataSet(S("CDS_Ocorrencias"), this);
    CDS_Ocorrencias->setConnection(m_conexao);
    CDS_Ocorrencias->setCommandText(S("SELECT O.CODIGO, T.DESCRICAO, O.DATINI, O.DATFIM FROM OCORRENCIAS O "
                                      "LEFT JOIN TABOCO T ON T.CODIGO = O.CODIGO "
                                      "WHERE O.MATFUN = :WMAT AND O.EMPRESA = :WEMP ORDER BY O.DATINI"));
    DS_Ocorrencias = new DataSource(CDS_Ocorrencias, this);
    DBGridOco = new DBGrid(DS_Ocorrencias, TabAfastamentos);
    DBGridOco->setObjectName(S("DBGridOco"));
    DBGridOco->addColumn(S("CODIGO"), S("Cód"), 50);
    DBGridOco->addColumn(S("DESCRICAO"), S("Descrição"), 300);
    DBGridOco->addColumn(S("DATINI"), S("Inicio"), 100);
    DBGridOco->addColumn(S("DATFIM"), S("Fim"), 100);
    DBGridOco->setReadOnly(true);
    auto *l = new QVBoxLayout(TabAfastamentos);
    l->addLayout(campos);
    l->addWidget(DBGridOco, 1);
    connect(CkAftSemFim, &QCheckBox::toggled, DtAftFim, &QWidget::setDisabled);
}

void TFR_Rotinas::mostraFeriasAfastamentos()
{
    CDS_RecFer->close();
    CDS_Ocorrencias->close();
    const bool temFuncionario = m_matFun > 0;
    BtFerSalvar->setEnabled(temFuncionario);
    BtAftIncluir->setEnabled(temFuncionario);
    BtAftExcluir->setEnabled(temFuncionario);
    if (!temFuncionario)
        return;
    const int empresa = sessao().CodEmpresa;
    for (ClientDataSet *c : {CDS_RecFer, CDS_Ocorrencias}) {
        c->paramByName(S("WMAT")).setAsInteger(m_matFun);
        c->paramByName(S("WEMP")).setAsInteger(empresa);
        c->open();
    }
    if (CBAfast->count() == 0)
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, DESCRICAO FROM TABOCO WHERE CODIGO > 100 ORDER BY CODIGO")).rows)
            CBAfast->addItem(S("%1 - %2").arg(r[0].toInt()).arg(r[1].toString().trimmed()), r[0].toInt());
    // A new receipt starts from the admission and the first day of the keyed month.
    const db::QueryResult f =
        m_conexao->execute(S("SELECT ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {m_matFun, empresa});
    if (!f.rows.empty() && f.rows[0][0].toDate().isValid())
        DtFerIniAqu->setDate(f.rows[0][0].toDate());
    const int mes = CBMes->currentIndex() + 1;
    if (mes <= 12) {
        DtFerIniG->setDate(QDate(SpinAno->value(), mes, 1));
        DtAftIni->setDate(QDate(SpinAno->value(), mes, 1));
        DtAftFim->setDate(QDate(SpinAno->value(), mes, 1).addMonths(1).addDays(-1));
    }
}

void TFR_Rotinas::BtFerSalvarClick()
{
    FeriasOutroSistema f;
    f.empresa = sessao().CodEmpresa;
    f.matFun = m_matFun;
    f.mes = CBMes->currentIndex() + 1;
    f.ano = SpinAno->value();
    f.iniAqu = DtFerIniAqu->date();
    f.fimAqu = DtFerFimAqu->date();
    f.iniG = DtFerIniG->date();
    f.fimG = DtFerFimG->date();
    if (executaPasso([&] { return LancaFeriasOutroSistema(*m_conexao, f); }))
        mostraFeriasAfastamentos();
}

void TFR_Rotinas::BtAftIncluirClick()
{
    if (CBAfast->currentIndex() < 0) {
        ShowMessage(S("Escolha o afastamento."));
        return;
    }
    const QDate fim = CkAftSemFim->isChecked() ? QDate() : DtAftFim->date();
    if (executaPasso([&] {
            return LancaAfastamentoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, CBAfast->currentData().toInt(),
                                                DtAftIni->date(), fim);
        }))
        mostraFeriasAfastamentos();
}

void TFR_Rotinas::BtAftExcluirClick()
{
    if (!CDS_Ocorrencias->active() || CDS_Ocorrencias->isEmpty())
        return;
    const int codigo = int(CDS_Ocorrencias->fieldByName(S("CODIGO")).asInteger());
    const QDate inicio = CDS_Ocorrencias->fieldByName(S("DATINI")).asDate();
    if (!ConfirmaExclusao())
        return;
    executaPasso([&] { return ExcluiAfastamentoOutroSistema(*m_conexao, sessao().CodEmpresa, m_matFun, codigo, inicio); });
    mostraFeriasAfastamentos();
}

} // namespace zuzaz
