// The page "Processos Adm/Juridico" of the eSocial screen: the company's administrative
// and judicial processes and their event S-1070.
#include "GerarEsocialProcessos.h"

#include "GerarEsocial.h"
#include "GerarEsocialCampos.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EventoS1070.h"
#include "esocial/RegistroEnvioTabela.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuzaz {

using namespace paginaES;

namespace {

ClientDataSet *processos()
{
    return DM_ESocial ? DM_ESocial->ES1070_CDS : nullptr;
}

} // namespace

std::function<QString(QWidget *)> PaginaProcessos::escolhePdf = [](QWidget *pai) {
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Anexar Arquivo PDF"), QString(),
                                        QStringLiteral("Documento PDF (*.pdf)"));
};

PaginaProcessos::PaginaProcessos(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabProcessos"));
    DataSource *ds = DM_ESocial ? DM_ESocial->ES1070_DS : nullptr;

    GridProcessos = new DBGrid(ds, this);
    GridProcessos->setObjectName(QStringLiteral("GridProcessos"));
    GridProcessos->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Cód"), 40);
    GridProcessos->addColumn(QStringLiteral("ES1070_15"), QStringLiteral("Nr. Processo"), 130);
    GridProcessos->setReadOnly(true);
    GridProcessos->setMaximumWidth(190);

    QScrollArea *rolagem = nullptr;
    QWidget *corpo = corpoRolavel(this, rolagem);
    auto *g = new QGridLayout(corpo);

    TipoProc = opcoes(corpo, ds, "ES1070_14", QStringLiteral("14-Tipo de Processo"),
                      {QStringLiteral("1 - Administrativo"), QStringLiteral("2 - Judicial"),
                       QStringLiteral("3 - Número de Beneficio (NB) do INSS"), QStringLiteral("4 - Processo FAP")},
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2);
    g->addWidget(TipoProc, 0, 0, 1, 4);
    NrProc = edita(g, 1, 0, ds, "ES1070_15", QStringLiteral("15-Número Processo"), 2);
    NrProc->setMaxLength(21);
    edita(g, 1, 2, ds, "ES1070_16", QStringLiteral("16-Dt. Inicial"))->setPlaceholderText(QStringLiteral("AAAA-MM"));
    edita(g, 1, 3, ds, "ES1070_17", QStringLiteral("17-Dt. Final"))->setPlaceholderText(QStringLiteral("AAAA-MM"));
    g->addWidget(opcoes(corpo, ds, "ES1070_19", QStringLiteral("19-Autoria Judicial"),
                        {QStringLiteral("1 - Próprio Contribuinte"),
                         QStringLiteral("2 - Outra Entidade Empresa ou Empregado")},
                        {QStringLiteral("1"), QStringLiteral("2")}, 2),
                 2, 0, 1, 4);
    AssuntoProc = opcoes(corpo, ds, "ES1070_20", QStringLiteral("20-Processo ou Alvará Judicial"),
                         {QStringLiteral("1 - Tributária "), QStringLiteral("2 - Autorização de trabalho de menor "),
                          QStringLiteral("3 - Dispensa, ainda que parcial, de contratação de pessoa com deficiência "
                                         "(PCD) "),
                          QStringLiteral("4 - Dispensa, ainda que parcial, de contratação de aprendiz "),
                          QStringLiteral("5 - Segurança e Saúde do Trabalho "),
                          QStringLiteral("6 - Conversão de Licença Saúde em Acidente de Trabalho "),
                          QStringLiteral("7 - FGTS ou Contribuição Social Rescisória (Lei Complementar 110/2001)"),
                          QStringLiteral("8 - Contribuição sindical "), QStringLiteral("99-Outros assuntos")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                          QStringLiteral("99")},
                         1);
    g->addWidget(AssuntoProc, 3, 0, 1, 4);

    auto *obs = new DBMemo(ds, QStringLiteral("ES1070_21"));
    obs->setObjectName(QStringLiteral("ED_ES1070_21"));
    obs->setMaximumHeight(60);
    rotulado(g, 4, 0, obs, QStringLiteral("21-Observação"), 4);

    escolhe(g, 5, 0, ds, "ES1070_23", QStringLiteral("23-UF"), DMdados1 ? DMdados1->DS_Estados : nullptr,
            QStringLiteral("UF"), QStringLiteral("UF"));
    edita(g, 5, 1, ds, "ES1070_24", QStringLiteral("24-IBGE"));
    edita(g, 5, 2, ds, "ES1070_25", QStringLiteral("25-Vara"));
    edita(g, 6, 0, ds, "ES1070_27", QStringLiteral("27-Cód Suspensão"));
    edita(g, 6, 1, ds, "ES1070_28", QStringLiteral("28-Indicativo de suspensão de exigibilidade"), 2);
    auto *decisao = new DBDateEdit(ds, QStringLiteral("ES1070_29"));
    decisao->setObjectName(QStringLiteral("ED_ES1070_29"));
    rotulado(g, 6, 3, decisao, QStringLiteral("29-Dt. Descisão"));
    g->addWidget(opcoes(corpo, ds, "ES1070_30", QStringLiteral("30-Ind Depósito"),
                        {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")}, 2),
                 7, 0);
    SitProc = new DBRadioGroup(ds, QStringLiteral("SIT_ES"), QStringLiteral("Situação no eSocial"), corpo);
    SitProc->setObjectName(QStringLiteral("SitProc"));
    SitProc->setItems({QStringLiteral("A Enviar"), QStringLiteral("Não Enviar"), QStringLiteral("Enviado"),
                       QStringLiteral("Aceito")});
    SitProc->setColumns(4);
    g->addWidget(SitProc, 7, 1, 1, 3);
    g->setRowStretch(8, 1);

    auto *botoes = new QHBoxLayout;
    IncProc = botao(this, "IncProc", QStringLiteral("Incluir"));
    AltProc = botao(this, "AltProc", QStringLiteral("Alterar"));
    ExcProc = botao(this, "ExcProc", QStringLiteral("Excluir"));
    SalProc = botao(this, "SalProc", QStringLiteral("Salvar"));
    CanProc = botao(this, "CanProc", QStringLiteral("Cancelar"));
    GerarS1070 = botao(this, "GerarS1070", QStringLiteral("Gerar"));
    VerPdf = botao(this, "VerPdf", QStringLiteral("Ver Arquivo PDF"));
    AnexaPdf = botao(this, "AnexaPdf", QStringLiteral("Anexar Arquivo PDF"));
    for (QPushButton *b : {IncProc, AltProc, ExcProc, SalProc, CanProc, GerarS1070, VerPdf, AnexaPdf})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *colunas = new QHBoxLayout;
    colunas->addWidget(GridProcessos, 1);
    colunas->addWidget(rolagem, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colunas, 1);
    layout->addLayout(botoes);

    m_cadastro = new CadastroPadrao(ds, this);
    ligaBotoes(*m_cadastro, IncProc, AltProc, ExcProc, SalProc, CanProc);
    m_cadastro->showWhileBrowsing(GerarS1070);
    m_cadastro->showWhileBrowsing(VerPdf);
    m_cadastro->showWhileEditing(AnexaPdf);
    m_cadastro->enableWhileBrowsing(GridProcessos);
    m_cadastro->setAfter(CadastroPadrao::Novo, [] {
        ClientDataSet *p = processos();
        p->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        p->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("A Enviar"));
    });
    // The number is checked before a save as on leaving its box.
    m_cadastro->setBefore(CadastroPadrao::Salvar, [this] { return NrProcExit(); });
    m_cadastro->setAfter(CadastroPadrao::Salvar, [] { processos()->refresh(); });
    m_cadastro->updateState();

    onExit(NrProc, [this] { NrProcExit(); });
    connect(TipoProc, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { TipoProcClick(); }); });
    connect(GerarS1070, &QPushButton::clicked, this, [this] { guarded([&] { GerarS1070Click(); }); });
    connect(VerPdf, &QPushButton::clicked, this, [this] { guarded([&] { VerPdfClick(); }); });
    connect(AnexaPdf, &QPushButton::clicked, this, [this] { guarded([&] { AnexaPdfClick(); }); });
}

PaginaProcessos::~PaginaProcessos() = default;

void PaginaProcessos::abre()
{
    // Processes recorded before they carried their company stay in sight.
    m_consulta.abre(processos(), QStringLiteral("select * from TAB_ES1070 where EMPRESA = :wemp or EMPRESA is null "
                                                "order by CODIGO"));
}

void PaginaProcessos::fecha()
{
    m_consulta.fecha(processos());
}

bool PaginaProcessos::NrProcExit()
{
    ClientDataSet *p = processos();
    if (!p || !m_cadastro->editing())
        return true;
    NrProc->commit();
    const QString mensagem = mensagemNumeroProcesso(p->fieldByName(QStringLiteral("ES1070_14")).asString().trimmed(),
                                                    p->fieldByName(QStringLiteral("ES1070_15")).asString());
    if (mensagem.isEmpty())
        return true;
    ShowMessage(mensagem);
    NrProc->setFocus();
    return false;
}

void PaginaProcessos::TipoProcClick()
{
    ClientDataSet *p = processos();
    AssuntoProc->setDataReadOnly(false);
    if (!p)
        return;
    const QString assunto = assuntoForcadoDoTipo(TipoProc->value());
    if (assunto.isEmpty())
        return;
    if (m_cadastro->editing())
        p->fieldByName(QStringLiteral("ES1070_20")).setAsString(assunto);
    AssuntoProc->setDataReadOnly(true);
}

void PaginaProcessos::GerarS1070Click()
{
    ClientDataSet *p = processos();
    if (!p || !DM_ESocial)
        return;
    if (!p->active())
        abre();
    const qint64 codigo = p->isEmpty() ? 0 : p->fieldByName(QStringLiteral("CODIGO")).asInteger();
    const monitor::Envio envio = m_tela.Envia(QStringLiteral("S1070"), monitor::varianteTabela(QStringLiteral("S1070")),
                                              [&](ArquivoEvento &) { return DM_ESocial->GeraS1070(*p); });
    if (!envio.respondido())
        return;
    const bool marcado = registraEnvioTabela(*DM_ESocial, DMDados->TOLV.connection(), QStringLiteral("S-1070"),
                                             [&](db::Connection &conn) {
                                                 conn.execute(QStringLiteral("update TAB_ES1070 set SIT_ES = "
                                                                             "'Enviado' where CODIGO = ?"),
                                                              {codigo});
                                             });
    if (marcado) {
        p->refresh();
        p->locate(QStringLiteral("CODIGO"), {codigo});
    }
}

void PaginaProcessos::VerPdfClick()
{
    ClientDataSet *p = processos();
    if (!p || !p->active() || p->isEmpty())
        return;
    const QString arquivo = p->fieldByName(QStringLiteral("PASTA_PDF")).asString().trimmed();
    if (arquivo.isEmpty()) {
        ShowMessage(QStringLiteral("Nenhum arquivo PDF anexado a este processo."));
        return;
    }
    runAction(QStringLiteral("TFR_VerPDF"), this,
              {{QStringLiteral("documento"), arquivo}, {QStringLiteral("descricao"), arquivo}});
}

void PaginaProcessos::AnexaPdfClick()
{
    ClientDataSet *p = processos();
    if (!p || !m_cadastro->editing())
        return;
    const QString arquivo = escolhePdf ? escolhePdf(this) : QString();
    if (!arquivo.isEmpty())
        p->fieldByName(QStringLiteral("PASTA_PDF")).setAsString(QFileInfo(arquivo).absoluteFilePath());
}

} // namespace zuzaz
