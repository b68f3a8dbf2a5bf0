// The risk periods (S-2240) of the eSocial complement's "Ambiente/Vinculos" tab with the
// environments and harmful agents of each, and the tab change that reads them again.
#include "FuncEsocial.h"

#include "FuncPaginas.h"

#include "data/CadeiasPorNome.h"
#include "data/AgenteNocivo.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/RiscosAmbiente.h"
#include "esocial/ESocialDM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"
#include "platform/widgets/FormHelpers.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

using paginas::editando;
using paginas::funcionarioAtual;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// The periods are the master of the two datasets below: an environment or agent carries the CODIGO
// of its period in ID_2240. The link is kept by hand in abreAmbientes and incluiLinhaRisco.
ClientDataSet *periodos()
{
    return cadeiaPorNome(DM_ESocial, "ES2240_CDS");
}

ClientDataSet *ambientes()
{
    return cadeiaPorNome(DM_ESocial, "ES2240Amb_CDS");
}

ClientDataSet *agentes()
{
    return cadeiaPorNome(DM_ESocial, "ES2240Ag_CDS");
}

// False for a missing, closed or empty dataset. The order of the tests matters: the pointer first,
// then whether it is open, and only then its rows.
bool temLinha(ClientDataSet *c)
{
    return c && c->active() && !c->isEmpty();
}

// A width or length of 0 means no limit: DSC_AGNOC with 0 and 100 fills the row and takes 100
// characters, INT_CONC with 100 and 0 is narrow but takes any length. The object name, "DB2240"
// plus the column, is what the include handlers search for to set the focus.
DBEdit *campo(DataSource *ds, const char *nome, int largura, int tamanho)
{
    auto *e = new DBEdit(ds, QString::fromLatin1(nome));
    e->setObjectName(QStringLiteral("DB2240") + QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// Items and values pair by position and must have the same length. One column per item puts all
// the options on a single line.
DBRadioGroup *opcoes(DataSource *ds, const char *nome, const QString &titulo, const QStringList &itens,
                     const QStringList &valores)
{
    auto *r = new DBRadioGroup(ds, QString::fromLatin1(nome), titulo);
    r->setObjectName(QStringLiteral("DB2240") + QString::fromLatin1(nome));
    r->setItems(itens);
    r->setValues(valores);
    r->setColumns(int(itens.size()));
    return r;
}

} // namespace

// Builds the period fields and the two panels below them, then connects the buttons and signals of
// all three. The box is returned and not added to the tab here; placing it is up to the caller.
QWidget *TFR_FuncEsocial::montaRiscos()
{
    DataSource *periodosDS = fontePorNome(DM_ESocial, "ES2240_DS");
    auto *riscos = new QGroupBox(S("Ambiente de Trabalho (S-2240)"));
    riscos->setObjectName(QStringLiteral("GBAmbiente"));
    auto *l = new QVBoxLayout(riscos);
    DBGrid2240 = new DBGrid(periodosDS);
    DBGrid2240->setObjectName(QStringLiteral("DBGrid2240"));
    DBGrid2240->setColumns({{QStringLiteral("DATA_INI"), S("19-Data"), 90},
                            {QStringLiteral("DATA_FIM"), S("Dt. Baixa"), 90},
                            {QStringLiteral("SIT_ES"), S("eSocial"), 60}});
    DBGrid2240->setReadOnly(true);
    DBGrid2240->setMinimumHeight(90);
    l->addWidget(DBGrid2240);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Inside this loop campo is the column name and hides the helper function of the same name, so
    // the object name is put together here by the same rule.
    for (const auto &[campo, rotulo] : {std::pair{"DATA_INI", "19-Data"}, std::pair{"DATA_FIM", "Dt. Baixa"}}) {
        auto *e = new DBDateEdit(periodosDS, QString::fromLatin1(campo));
        e->setObjectName(QStringLiteral("DB2240") + QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        form->addRow(S(rotulo), e);
    }
    auto *obs = new DBMemo(periodosDS, QStringLiteral("OBSERVACAO"));
    obs->setObjectName(QStringLiteral("DB2240OBSERVACAO"));
    obs->setMaximumHeight(60);
    form->addRow(S("Observação"), obs);
    // Who answers for the environmental records (leiaute S-1.3, S-2240 respReg).
    form->addRow(S("CPF do Responsável"), campo(periodosDS, "CPF_RESP", 120, 11));
    // The stored value is a code and not the position: "CREA" is the second option and stores "4",
    // "Outros" the third and stores "9".
    form->addRow(S("Órgão de Classe"),
                 opcoes(periodosDS, "IDE_OC", QString(), {S("CRM"), S("CREA"), S("Outros")},
                        {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("9")}));
    form->addRow(S("Sigla do Órgão"), campo(periodosDS, "DSC_OC", 160, 20));
    form->addRow(S("Nº Inscrição"), campo(periodosDS, "NR_OC", 140, 14));
    form->addRow(S("UF do Órgão"), campo(periodosDS, "UF_OC", 40, 2));
    l->addLayout(form);
    auto *botoes = new QHBoxLayout;
    I_2240 = botaoNomeado(this, "I_2240", S("Incluir"));
    E_2240 = botaoNomeado(this, "E_2240", S("Excluir"));
    S_2240 = botaoNomeado(this, "S_2240", S("Salvar"));
    C_2240 = botaoNomeado(this, "C_2240", S("Cancelar"));
    B_2240 = botaoNomeado(this, "B_2240", S("Baixar"));
    for (QPushButton *b : {I_2240, E_2240, S_2240, C_2240, B_2240})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);

    // These two calls create the IA_, EA_, SA_, CA_ buttons and the IG_, EG_, SG_, CG_ ones, so
    // they must come before the clique() lines that use them.
    l->addWidget(montaAmbientesRisco());
    l->addWidget(montaAgentesRisco());

    clique(I_2240, [this] { I_2240Click(); });
    clique(E_2240, [this] { E_2240Click(); });
    clique(S_2240, [this] { S_2240Click(); });
    clique(C_2240, [this] { C_2240Click(); });
    clique(IA_2240, [this] { IA_2240Click(); });
    clique(EA_2240, [this] { EA_2240Click(); });
    clique(SA_2240, [this] { SA_2240Click(); });
    clique(CA_2240, [this] { CA_2240Click(); });
    clique(IG_2240, [this] { IG_2240Click(); });
    clique(EG_2240, [this] { EG_2240Click(); });
    clique(SG_2240, [this] { SG_2240Click(); });
    clique(CG_2240, [this] { CG_2240Click(); });
    clique(B_2240, [this] { B_2240Click(); });
    if (ClientDataSet *p = periodos()) {
        connect(periodosDS, &DataSource::stateChanged, this, [this] { mostraBotoesRiscos(); });
        connect(p, &ClientDataSet::layoutReset, this, [this] { mostraBotoesRiscos(); });
        // The environments and agents follow the period at the cursor (one being typed is
        // then dropped: it belonged to the period left).
        connect(p, &ClientDataSet::afterScrolled, this, [this] {
            // While the period itself is being typed its lines are left alone: a new period has no
            // stored code to search by. guarded() is needed because this runs from a signal and
            // not through clique(), so an error in the reading would otherwise miss the handler.
            if (ClientDataSet *q = periodos(); q && !editando(*q))
                guarded([this] { abreAmbientes(); });
        });
    }
    // Typing an environment or agent also changes the buttons of the period, so their states lead
    // to the same method.
    for (const char *nome : {"ES2240Amb_DS", "ES2240Ag_DS"})
        if (DataSource *ds = fontePorNome(DM_ESocial, nome))
            connect(ds, &DataSource::stateChanged, this, [this] { mostraBotoesRiscos(); });
    // The certificate box is not bound to a dataset and has to be filled each time the cursor
    // moves to another agent.
    if (ClientDataSet *g = agentes())
        connect(g, &ClientDataSet::afterScrolled, this, [this] {
            // An agent being typed keeps the text in the box; loading here would replace
            // certificates not yet saved.
            if (ClientDataSet *h = agentes(); h && !editando(*h))
                guarded([this] { carregaCertificados(); });
        });
    return riscos;
}

// Builds the environments panel on ES2240Amb_DS. Its buttons are only created here; montaRiscos
// connects them after this returns.
QWidget *TFR_FuncEsocial::montaAmbientesRisco()
{
    DataSource *ds = fontePorNome(DM_ESocial, "ES2240Amb_DS");
    auto *amb = new QGroupBox(S("Ambientes do Período"));
    amb->setObjectName(QStringLiteral("GBAmbientes"));
    auto *la = new QVBoxLayout(amb);
    DBGridAmb = new DBGrid(ds);
    DBGridAmb->setObjectName(QStringLiteral("DBGridAmb"));
    DBGridAmb->setColumns({{QStringLiteral("COD_AMB"), S("Nome do Ambiente"), 180},
                           {QStringLiteral("NR_INSC"), S("Inscrição"), 120},
                           {QStringLiteral("DESC_ATV"), S("Descrição das Atividades"), 260}});
    DBGridAmb->setReadOnly(true);
    DBGridAmb->setMinimumHeight(80);
    la->addWidget(DBGridAmb);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(S("Nome do Ambiente"), campo(ds, "COD_AMB", 260, 30));
    form->addRow(S("Local do Ambiente"),
                 opcoes(ds, "LOCAL_AMB", QString(), {S("Estabelecimento próprio"), S("Estabelecimento de terceiros")},
                        {QStringLiteral("1"), QStringLiteral("2")}));
    // The codes skip 2: "CAEPF" is the second option and stores "3", "CNO" the third and stores
    // "4".
    form->addRow(S("Tipo de Inscrição"), opcoes(ds, "TP_INSC", QString(), {S("CNPJ"), S("CAEPF"), S("CNO")},
                                                 {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
    // One field serves the three kinds of registration: 14 characters hold a CNPJ or a CAEPF, and
    // a CNO is shorter, with 12.
    form->addRow(S("Inscrição do Ambiente"), campo(ds, "NR_INSC", 140, 14));
    auto *atv = new DBMemo(ds, QStringLiteral("DESC_ATV"));
    atv->setObjectName(QStringLiteral("DB2240DESC_ATV"));
    atv->setMaximumHeight(50);
    form->addRow(S("Descrição das Atividades"), atv);
    la->addLayout(form);
    auto *botoes = new QHBoxLayout;
    IA_2240 = botaoNomeado(this, "IA_2240", S("Incluir"));
    EA_2240 = botaoNomeado(this, "EA_2240", S("Excluir"));
    SA_2240 = botaoNomeado(this, "SA_2240", S("Salvar"));
    CA_2240 = botaoNomeado(this, "CA_2240", S("Cancelar"));
    for (QPushButton *b : {IA_2240, EA_2240, SA_2240, CA_2240})
        botoes->addWidget(b);
    botoes->addStretch();
    la->addLayout(botoes);
    return amb;
}

// Builds the agents panel on ES2240Ag_DS. All its fields are bound to the row except the
// certificate box, which carregaCertificados fills and SG_2240Click reads.
QWidget *TFR_FuncEsocial::montaAgentesRisco()
{
    DataSource *ds = fontePorNome(DM_ESocial, "ES2240Ag_DS");
    auto *ag = new QGroupBox(S("Agentes Nocivos do Período"));
    ag->setObjectName(QStringLiteral("GBAgentes"));
    auto *l = new QVBoxLayout(ag);
    DBGridAg = new DBGrid(ds);
    DBGridAg->setObjectName(QStringLiteral("DBGridAg"));
    DBGridAg->setColumns({{QStringLiteral("COD_AGNOC"), S("Código"), 80},
                          {QStringLiteral("DSC_AGNOC"), S("Descrição do Agente"), 220},
                          {QStringLiteral("INT_CONC"), S("Intensidade"), 90}});
    DBGridAg->setReadOnly(true);
    DBGridAg->setMinimumHeight(80);
    l->addWidget(DBGridAg);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Nine characters are a full code with its dots, as in 05.01.001.
    form->addRow(S("Código do Agente (tabela 24)"), campo(ds, "COD_AGNOC", 100, 9));
    form->addRow(S("Descrição do Agente"), campo(ds, "DSC_AGNOC", 0, 100));
    form->addRow(S("Tipo de Avaliação"), opcoes(ds, "TP_AVAL", QString(), {S("Quantitativa"), S("Qualitativa")},
                                                 {QStringLiteral("1"), QStringLiteral("2")}));
    auto *medida = new QHBoxLayout;
    medida->addWidget(campo(ds, "INT_CONC", 100, 0));
    medida->addWidget(new QLabel(S("Limite de Tolerância")));
    medida->addWidget(campo(ds, "LIM_TOL", 100, 0));
    medida->addWidget(new QLabel(S("Unidade (1-30)")));
    medida->addWidget(campo(ds, "UN_MED", 40, 2));
    medida->addStretch();
    form->addRow(S("Intensidade/Concentração"), medida);
    form->addRow(S("Técnica de Medição"), campo(ds, "TEC_MEDICAO", 0, 40));
    // Leiaute S-1.3, S-2240 agNoc/nrProcJud: the process that included the agent 05.01.001.
    form->addRow(S("Nº Processo Judicial"), campo(ds, "NR_PROC_JUD", 180, 21));
    // Shared by the EPC and the EPI options, so a change here affects both columns. The value
    // equals the position counted from 0: "Utiliza" stores "2".
    const QStringList uso = {S("Não se aplica"), S("Não utiliza"), S("Utiliza")};
    const QStringList usoValores = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    auto *epc = new QHBoxLayout;
    epc->addWidget(opcoes(ds, "UTILIZ_EPC", QString(), uso, usoValores));
    auto *eficEpc = new DBCheckBox(ds, QStringLiteral("EFIC_EPC"), S("EPC Eficaz"));
    eficEpc->setObjectName(QStringLiteral("DB2240EFIC_EPC"));
    epc->addWidget(eficEpc);
    form->addRow(S("Utiliza EPC"), epc);
    auto *epi = new QHBoxLayout;
    epi->addWidget(opcoes(ds, "UTILIZ_EPI", QString(), uso, usoValores));
    auto *eficEpi = new DBCheckBox(ds, QStringLiteral("EFIC_EPI"), S("EPI Eficaz"));
    eficEpi->setObjectName(QStringLiteral("DB2240EFIC_EPI"));
    epi->addWidget(eficEpi);
    form->addRow(S("Utiliza EPI"), epi);
    // Leiaute S-1.3, S-2240 epcEpi/epi: the certificates of the EPIs worn, up to 50.
    CAs2240 = new QPlainTextEdit;
    CAs2240->setObjectName(QStringLiteral("CAs2240"));
    CAs2240->setPlaceholderText(S("um CA por linha"));
    CAs2240->setMaximumHeight(56);
    // Tab moves on to the next field; otherwise it would put a tab character into the text of a
    // certificate.
    CAs2240->setTabChangesFocus(true);
    form->addRow(S("CAs do EPI"), CAs2240);
    // Typing a certificate of the agent at the cursor edits it, like its other fields.
    connect(CAs2240, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the program fills the box, and the flag tells that case
        // apart: without it, just moving the cursor would put the agent into edit. With no agent
        // there is nothing to edit, and one already in edit needs no second call.
        ClientDataSet *g = agentes();
        if (m_carregandoCertificados || !temLinha(g) || editando(*g))
            return;
        // The text itself is not written to the row. Putting the row into edit is what brings up
        // Salvar and Cancelar, through the stateChanged connected in montaRiscos.
        guarded([g] { g->edit(); });
    });
    // The NR-06 and NR-09 requirements kept with the EPI (leiaute S-1.3, S-2240 epiCompl).
    auto *requisitos = new QGridLayout;
    const std::pair<const char *, const char *> reqs[] = {
        {"MED_PROTECAO", "Proteção coletiva tentada"}, {"COND_FUNCTO", "Condições de funcionamento"},
        {"USO_ININT", "Uso ininterrupto"},             {"PRZ_VALID", "Validade do CA"},
        {"PERIODIC_TROCA", "Periodicidade de troca"},  {"HIGIENIZACAO", "Higienização"}};
    int i = 0;
    for (const auto &[coluna, rotulo] : reqs) {
        auto *c = new DBCheckBox(ds, QString::fromLatin1(coluna), S(rotulo));
        c->setObjectName(QStringLiteral("DB2240") + QString::fromLatin1(coluna));
        // Three boxes to a line: PERIODIC_TROCA has index 4, so it goes to row 4 / 3 = 1 and
        // column 4 % 3 = 1.
        requisitos->addWidget(c, i / 3, i % 3);
        ++i;
    }
    form->addRow(S("Requisitos do EPI"), requisitos);
    l->addLayout(form);
    auto *botoes = new QHBoxLayout;
    IG_2240 = botaoNomeado(this, "IG_2240", S("Incluir"));
    EG_2240 = botaoNomeado(this, "EG_2240", S("Excluir"));
    SG_2240 = botaoNomeado(this, "SG_2240", S("Salvar"));
    CG_2240 = botaoNomeado(this, "CG_2240", S("Cancelar"));
    for (QPushButton *b : {IG_2240, EG_2240, SG_2240, CG_2240})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);
    return ag;
}

// Reads the periods of the current employee and company again, then the lines of the period at the
// cursor. It does not look for a row being typed: PageControl1Change does that before calling it.
void TFR_FuncEsocial::abreRiscos()
{
    ClientDataSet *p = periodos();
    if (!p)
        return;
    p->close();
    p->paramByName(QStringLiteral("wmatfun")).setAsInteger(DMDados ? funcionarioAtual() : 0);
    p->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    p->open();
    // Called directly and not left to the scroll signal, so that the lines of the previous
    // employee also go away when this one has no period.
    abreAmbientes();
    mostraBotoesRiscos();
}

// Opens environments and agents for the period at the cursor, both by the same parameter. With the
// cursor on period 7 both are read with wid = 7.
void TFR_FuncEsocial::abreAmbientes()
{
    ClientDataSet *p = periodos();
    ClientDataSet *a = ambientes();
    if (!p || !a)
        return;
    // With no period the code is 0, and the two datasets are still opened, so that the panels do
    // not keep the lines of an earlier period.
    const int periodo = p->active() && !p->isEmpty() ? int(p->fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
    for (ClientDataSet *c : {a, agentes()}) {
        // Only the environments were tested above; the agents may still be null.
        if (!c)
            continue;
        c->close();
        c->paramByName(QStringLiteral("wid")).setAsInteger(periodo);
        c->open();
    }
    // The agents have just changed, and the box does not follow them by itself.
    carregaCertificados();
    mostraBotoesRiscos();
}

// Puts the stored certificates of the current agent into the box, one a line, replacing whatever
// was typed. Callers must therefore use it only when that text is saved or given up.
void TFR_FuncEsocial::carregaCertificados()
{
    if (!CAs2240)
        return;
    ClientDataSet *g = agentes();
    QStringList l;
    // A new agent has no stored CODIGO to search by, so its box starts empty.
    if (temLinha(g) && g->state() != DataSetState::Insert && g->connection())
        l = CertificadosAgenteRisco(*g->connection(), int(g->fieldByName(QStringLiteral("CODIGO")).asInteger()));
    // setPlainText fires textChanged before it returns, so the flag has to be up around it. The
    // reading is done before the flag is raised: if it fails, the flag is not left on.
    m_carregandoCertificados = true;
    CAs2240->setPlainText(l.join(QLatin1Char('\n')));
    m_carregandoCertificados = false;
}

// Does not ask which tab was opened: any change reads the periods again, unless one of the three
// datasets is being edited.
void TFR_FuncEsocial::PageControl1Change()
{
    // A period, environment or agent being typed is not thrown away by a tab change.
    for (ClientDataSet *c : {periodos(), ambientes(), agentes()})
        if (c && editando(*c))
            return;
    abreRiscos();
}

// Sets the buttons of the three panels from the dataset states alone. A period being edited locks
// both line panels, and a line being typed hides the buttons of the period.
void TFR_FuncEsocial::mostraBotoesRiscos()
{
    // The first button of each panel stands for its group; until all three exist there is nothing
    // to set.
    if (!I_2240 || !IA_2240 || !IG_2240)
        return;
    ClientDataSet *p = periodos();
    const bool edita = p && editando(*p);
    const bool temPeriodo = p && p->active() && !p->isEmpty();
    // While an environment or agent is typed, the period stays as it is.
    const bool editaLinha = (ambientes() && editando(*ambientes())) || (agentes() && editando(*agentes()));
    // A period can be included only while the list is empty. With one listed, Excluir and Baixar
    // take its place.
    I_2240->setVisible(!edita && !temPeriodo && !editaLinha);
    E_2240->setVisible(!edita && temPeriodo && !editaLinha);
    S_2240->setVisible(edita);
    C_2240->setVisible(edita);
    B_2240->setVisible(!edita && temPeriodo && !editaLinha);
    // An environment or agent is entered for a period saved, one at a time.
    const auto painel = [&](ClientDataSet *c, QPushButton *i, QPushButton *e, QPushButton *s, QPushButton *k) {
        // The parameters are include, delete, save and cancel, in that order. Each panel looks
        // only at its own dataset, so an environment and an agent can be open at the same time,
        // each with its own Salvar.
        const bool editaEsta = c && editando(*c);
        i->setVisible(!edita && temPeriodo && !editaEsta);
        e->setVisible(!edita && !editaEsta && temLinha(c));
        s->setVisible(editaEsta);
        k->setVisible(editaEsta);
    };
    painel(ambientes(), IA_2240, EA_2240, SA_2240, CA_2240);
    painel(agentes(), IG_2240, EG_2240, SG_2240, CG_2240);
    // The certificates can be typed when there is an agent or one is being typed. The second test
    // covers the first agent of a period, still open and not yet stored.
    if (CAs2240)
        CAs2240->setReadOnly(edita || !(temLinha(agentes()) || (agentes() && editando(*agentes()))));
}

void TFR_FuncEsocial::I_2240Click()
{
    ClientDataSet *p = periodos();
    const int codigo = DMDados ? funcionarioAtual() : 0;
    // Leaves without a message when there is no employee or when a period is already being typed,
    // which a second append would disturb.
    if (!p || codigo <= 0 || editando(*p))
        return;
    p->append();
    p->fieldByName(QStringLiteral("MATFUN")).setAsInteger(codigo);
    p->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    // The row is opened before the tab is shown: PageControl1Change finds it in edit and returns,
    // instead of reading the periods again and losing it.
    PageControl1->setCurrentWidget(TabAmbiente);
    // Finds the date field by the object name given in montaRiscos. If the name changes there, the
    // focus is silently not set.
    if (auto *w = TabAmbiente->findChild<QWidget *>(QStringLiteral("DB2240DATA_INI")))
        w->setFocus();
}

// The lines are read again only when the period was really deleted, since the cursor is then on
// another period or on none.
void TFR_FuncEsocial::E_2240Click()
{
    if (ClientDataSet *p = periodos(); p && !editando(*p) && ExcluiPeriodoRisco(*p))
        abreAmbientes();
    mostraBotoesRiscos();
}

// The result of GravaPeriodoRisco is not used: the buttons follow the state it leaves, so a period
// still open keeps Salvar and Cancelar.
void TFR_FuncEsocial::S_2240Click()
{
    // What is still in a box goes into the row before it is checked.
    if (ClientDataSet *p = periodos()) {
        FieldDataLink::updateRecord(p);
        GravaPeriodoRisco(*p);
    }
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::C_2240Click()
{
    if (ClientDataSet *p = periodos())
        p->cancel();
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::B_2240Click()
{
    ClientDataSet *p = periodos();
    if (!p || editando(*p))
        return;
    // The session's date comes first; the computer's date is used only when the session has no
    // valid one.
    const QDate hoje = sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
    BaixaPeriodoRisco(*p, hoje);
    mostraBotoesRiscos();
}

// Common to environments and agents: opens a new line tied to the period at the cursor and puts
// the focus on the field named in foco. A period not yet saved gets no lines, because it has no
// code to tie them to.
void TFR_FuncEsocial::incluiLinhaRisco(ClientDataSet *linhas, const char *foco)
{
    ClientDataSet *p = periodos();
    // temLinha(p) comes before editando(*p) because it also rejects a null period.
    if (!linhas || !temLinha(p) || editando(*p) || editando(*linhas))
        return;
    // append needs an open dataset; abreAmbientes opens it for this same period.
    if (!linhas->active())
        abreAmbientes();
    linhas->append();
    // The same code that abreAmbientes passes as wid: a line written with ID_2240 = 7 comes back
    // when period 7 is read again. A wrong value here would store the line under another period.
    linhas->fieldByName(QStringLiteral("ID_2240")).setAsInteger(p->fieldByName(QStringLiteral("CODIGO")).asInteger());
    linhas->fieldByName(QStringLiteral("MATFUN")).setAsInteger(p->fieldByName(QStringLiteral("MATFUN")).asInteger());
    PageControl1->setCurrentWidget(TabAmbiente);
    if (auto *w = TabAmbiente->findChild<QWidget *>(QString::fromLatin1(foco)))
        w->setFocus();
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::IA_2240Click()
{
    incluiLinhaRisco(ambientes(), "DB2240COD_AMB");
}

void TFR_FuncEsocial::EA_2240Click()
{
    if (ClientDataSet *a = ambientes())
        ExcluiLinhaPeriodoRisco(*a);
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::SA_2240Click()
{
    if (ClientDataSet *a = ambientes()) {
        // The field with the focus may not have passed its text to the row yet; without this the
        // last thing typed would be missed.
        FieldDataLink::updateRecord(a);
        GravaLinhaPeriodoRisco(*a);
    }
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::CA_2240Click()
{
    if (ClientDataSet *a = ambientes())
        a->cancel();
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::IG_2240Click()
{
    incluiLinhaRisco(agentes(), "DB2240COD_AGNOC");
    // incluiLinhaRisco may have returned without opening a row, hence the test. The scroll signal
    // skips an agent being typed, so the box is emptied here; otherwise the certificates of the
    // previous agent would stay in it and be saved with the new one.
    if (ClientDataSet *g = agentes(); g && g->state() == DataSetState::Insert)
        carregaCertificados();
}

void TFR_FuncEsocial::EG_2240Click()
{
    if (ClientDataSet *a = agentes())
        ExcluiLinhaPeriodoRisco(*a);
    mostraBotoesRiscos();
}

// Saves the agent together with the certificates in the box, which are passed apart because they
// are not a field of the row.
void TFR_FuncEsocial::SG_2240Click()
{
    if (ClientDataSet *a = agentes()) {
        FieldDataLink::updateRecord(a);
        // The box is read back only after a successful save. On a refusal the typed text stays for
        // the clerk to correct.
        if (GravaAgenteRisco(*a, CertificadosDoTexto(CAs2240 ? CAs2240->toPlainText() : QString())))
            carregaCertificados();
    }
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::CG_2240Click()
{
    if (ClientDataSet *a = agentes())
        a->cancel();
    // cancel restores the fields of the row but not the box, so the stored certificates are loaded
    // again. It must come after cancel: while a new agent is still open the box would just be
    // emptied, not filled with those of the agent returned to.
    carregaCertificados();
    mostraBotoesRiscos();
}

} // namespace zuzaz
