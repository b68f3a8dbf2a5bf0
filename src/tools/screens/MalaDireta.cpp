/*
 * Lists the birthdays of a chosen month and previews them with or without photos. The first show
 * fills the month combo; BitBtn2Click runs the query for the session company and that month and
 * notes the month in m_mesListado; the print buttons go on only when podeImprimir finds that the
 * list still belongs to the chosen month. The datasets come from the data modules passed in, and
 * done closes those of the months and birthdays.
 */
#include "MalaDireta.h"

#include "PrintAniversariantes.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "reports/DMRelatorios.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

TFR_MalaDireta::TFR_MalaDireta(TDMRelat *relat, TDMDados *dados, QWidget *parent)
    : QDialog(parent)
    , m_relat(relat)
    , m_dados(dados)
{
    setObjectName(S("FR_MalaDireta"));
    setWindowTitle(S("TOLV - Mala Direta"));

    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(S("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(160);
    DBGrid1 = new DBGrid(m_relat ? m_relat->DS_Aniversario : nullptr, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("DIA"), S("Dia"), 50);
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 70);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 330);
    DBGrid1->addColumn(S("NOMESETOR"), S("Setor"), 300);
    DBGrid1->setReadOnly(true);
    BitBtn2 = botaoNomeado(this, "BitBtn2", S("&Executar"));
    BitBtn3 = botaoNomeado(this, "BitBtn3", S("&Imprimir Com Foto"));
    BitBtn4 = botaoNomeado(this, "BitBtn4", S("I&mprimir Sem Foto"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", S("&Sair"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Mês"), this));
    topo->addWidget(DBLookupComboBox1);
    topo->addWidget(BitBtn2);
    topo->addStretch();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(BitBtn3);
    rodape->addWidget(BitBtn4);
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    resize(820, 560);

    auto liga = [this](QPushButton *b, void (TFR_MalaDireta::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn2, &TFR_MalaDireta::BitBtn2Click);
    liga(BitBtn3, &TFR_MalaDireta::BitBtn3Click);
    liga(BitBtn4, &TFR_MalaDireta::BitBtn4Click);
    liga(BitBtn1, &TFR_MalaDireta::BitBtn1Click);
}

TFR_MalaDireta::~TFR_MalaDireta() = default;

// Qt sends a show event again when a hidden dialog is shown, so m_shown keeps later ones from
// refilling the combo and losing the chosen month.
void TFR_MalaDireta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

// Accepting, rejecting and closing the window all end in done, so the datasets are closed here
// whichever way the dialog ends.
void TFR_MalaDireta::done(int result)
{
    guarded([this] { FormClose(); });
    QDialog::done(result);
}

void TFR_MalaDireta::FormShow()
{
    DBLookupComboBox1->clear();
    if (!m_dados)
        return;
    ClientDataSet &meses = *m_dados->CDS_Meses;
    meses.close();
    meses.setIndexFieldNames(S("MES"));
    meses.open();
    // The month table may hold a month more than once (one row per processing month).
    for (meses.first(); !meses.eof(); meses.next()) {
        const int mes = meses.fieldByName(S("MES")).asInteger();
        // Numbers outside 1 to 12 are left out and repeats are added once: rows 1, 1, 2 and 13
        // give two entries, 1 and 2.
        if (mes >= 1 && mes <= 12 && DBLookupComboBox1->findData(mes) < 0)
            DBLookupComboBox1->addItem(meses.fieldByName(S("NOME")).asString().trimmed(), mes);
    }
    meses.first();
    // The first two characters of MesAno give the month, so "05" selects the entry with data 5.
    // Text that isn't a number gives 0, which no entry holds, and the first entry is taken; an
    // empty combo gets index -1.
    const int atual = DBLookupComboBox1->findData(sessao().MesAno.left(2).toInt());
    DBLookupComboBox1->setCurrentIndex(atual >= 0 ? atual : (DBLookupComboBox1->count() ? 0 : -1));
}

void TFR_MalaDireta::FormClose()
{
    if (m_dados)
        m_dados->CDS_Meses->close();
    if (m_relat)
        m_relat->CDS_Aniversario->close();
}

// 0 stands for no choice and can't clash with a month, since the entries hold 1 to 12.
int TFR_MalaDireta::mesEscolhido() const
{
    return DBLookupComboBox1->currentIndex() < 0 ? 0 : DBLookupComboBox1->currentData().toInt();
}

QString TFR_MalaDireta::nomeMesEscolhido() const
{
    return DBLookupComboBox1->currentIndex() < 0 ? QString() : DBLookupComboBox1->currentText();
}

void TFR_MalaDireta::BitBtn2Click()
{
    if (!m_relat)
        return;
    const int mes = mesEscolhido();
    if (mes < 1) {
        ShowMessage(S("Escolha o mês dos aniversariantes."));
        DBLookupComboBox1->setFocus();
        return;
    }
    ClientDataSet &lista = *m_relat->CDS_Aniversario;
    // Closed first so that open runs the query with the new parameters. m_mesListado is set after
    // open, so it names only a month whose query was opened.
    lista.close();
    lista.paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    lista.paramByName(S("wm")).setAsInteger(mes);
    lista.open();
    m_mesListado = mes;
}

// The active() test is needed beside the month test: m_mesListado keeps its value when FormClose
// closes the list.
bool TFR_MalaDireta::podeImprimir()
{
    if (!m_relat)
        return false;
    ClientDataSet &lista = *m_relat->CDS_Aniversario;
    // The print follows the list on the screen: a month chosen and not yet executed
    // would be printed under another month's title.
    if (!lista.active() || m_mesListado != mesEscolhido()) {
        ShowMessage(S("Clique em Executar para listar os aniversariantes do mês escolhido antes de imprimir."));
        return false;
    }
    if (m_dados) {
        // The page header shows the session company's logo and name.
        ClientDataSet &empresa = *m_dados->CDS_Empresa;
        // The print forms get this dataset itself, so its cursor must stand on the session company
        // before they are built.
        if (!empresa.active())
            empresa.open();
        empresa.locate(S("CODIGO"), {sessao().CodEmpresa});
    }
    if (lista.isEmpty()) {
        ShowMessage(S("Nenhum aniversariante no mês de ") + nomeMesEscolhido() + S("."));
        return false;
    }
    return true;
}

void TFR_MalaDireta::BitBtn3Click()
{
    if (!podeImprimir())
        return;
    // podeImprimir has made sure that the chosen month is the listed one, so the name passed here
    // fits the rows.
    TFR_PrintAniversariantes form(m_relat->CDS_Aniversario, m_dados ? m_dados->CDS_Empresa : nullptr,
                                  nomeMesEscolhido());
    form.RLReport1->preview();
}

void TFR_MalaDireta::BitBtn4Click()
{
    if (!podeImprimir())
        return;
    TFR_PrintAniversariantes2 form(m_relat->CDS_Aniversario, m_dados ? m_dados->CDS_Empresa : nullptr,
                                   nomeMesEscolhido());
    form.RLReport1->preview();
}

void TFR_MalaDireta::BitBtn1Click()
{
    done(2);
}

} // namespace zuzaz
