// The page "Estabelecimentos,Obras Ou Orgãos Púb" of the eSocial screen: the company's
// establishments, building sites and public bodies and their event S-1005.
#include "GerarEsocialEstabelecimentos.h"

#include "GerarEsocial.h"
#include "GerarEsocialCampos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/RegistroEnvioTabela.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuzaz {

using namespace paginaES;

namespace {

ClientDataSet *cadCei()
{
    return DMDados ? DMDados->CDS_CadCEI : nullptr;
}

QStringList tipoProcesso()
{
    return {QStringLiteral("Administrativo"), QStringLiteral("Judicial")};
}

} // namespace

PaginaEstabelecimentos::PaginaEstabelecimentos(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabEstabelecimentos"));
    DataSource *ds = DMDados ? DMDados->DS_CadCEI : nullptr;

    GridEstab = new DBGrid(ds, this);
    GridEstab->setObjectName(QStringLiteral("GridEstab"));
    GridEstab->addColumn(QStringLiteral("INSCRICAO"), QStringLiteral("Insc"), 120);
    GridEstab->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 110);
    GridEstab->setMaximumWidth(250);
    GridEstab->setReadOnly(true);

    QScrollArea *rolagem = nullptr;
    QWidget *corpo = corpoRolavel(this, rolagem);
    auto *g = new QGridLayout(corpo);

    g->addWidget(opcoes(corpo, ds, "TIPO_INSC", QStringLiteral("14-Tipo Inscrição"),
                        {QStringLiteral("C N P J"), QStringLiteral("C P F"),
                         QStringLiteral("CAEPF (Cadastro de Atividade Econômica de Pessoa Física)"),
                         QStringLiteral("CNO (Cadastro Nacional de Obra)")},
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2),
                 0, 0, 1, 4);
    edita(g, 1, 0, ds, "INSCRICAO", QStringLiteral("15-Inscrição"));
    edita(g, 1, 1, ds, "ES1005_16", QStringLiteral("16-Dt. Inicial"))->setPlaceholderText(QStringLiteral("AAAA-MM"));
    edita(g, 1, 2, ds, "ES1005_17", QStringLiteral("17-Dt. Final"))->setPlaceholderText(QStringLiteral("AAAA-MM"));
    LimEstab = botao(corpo, "LimEstab", QStringLiteral("Limpar"));
    g->addWidget(LimEstab, 1, 3, Qt::AlignBottom);
    edita(g, 2, 0, ds, "CNAE", QStringLiteral("19-CNAE"));

    auto *aliq = new QGroupBox(QStringLiteral("20-Aliquotas"), corpo);
    auto *ga = new QGridLayout(aliq);
    edita(ga, 0, 0, ds, "ALQ_CNAE", QStringLiteral("21-CNAE"));
    edita(ga, 0, 1, ds, "ALQ_FAP", QStringLiteral("22-FAP"));
    edita(ga, 0, 2, ds, "ALQ_RAT", QStringLiteral("23-RAT"));
    g->addWidget(aliq, 2, 1, 1, 2);

    auto processo = [&](int linha, int coluna, const QString &titulo, const char *tipo, const char *numero, const char *codigo,
                        const QString &rotuloTipo, const QString &rotuloNr, const QString &rotuloCod,
                        const QStringList &itens, const QStringList &valores) {
        auto *grupo = new QGroupBox(titulo, corpo);
        auto *gp = new QGridLayout(grupo);
        gp->addWidget(opcoes(grupo, ds, tipo, rotuloTipo, itens, valores, int(itens.size())), 0, 0, 1, 2);
        edita(gp, 1, 0, ds, numero, rotuloNr);
        edita(gp, 1, 1, ds, codigo, rotuloCod);
        g->addWidget(grupo, linha, coluna, 1, 2);
        return grupo;
    };
    processo(3, 0, QStringLiteral("24-Processo Administrativo Modificação RAT"), "ES1005_25", "ES1005_26", "ES1005_27",
             QStringLiteral("25-Tipo"), QStringLiteral("26-Número"), QStringLiteral("27-Código"), tipoProcesso(),
             {QStringLiteral("1"), QStringLiteral("2")});
    processo(3, 2, QStringLiteral("28-Processo Administrativo FAP"), "ES1005_29", "ES1005_30", "ES1005_31",
             QStringLiteral("29-Tipo"), QStringLiteral("30-Número"), QStringLiteral("31-Código"),
             tipoProcesso() << QStringLiteral("Processo FAP"), {});
    g->addWidget(opcoes(corpo, ds, "ES1005_33", QStringLiteral("33-Tipo de CAEPF"),
                        {QStringLiteral("Contribuinte Individual"), QStringLiteral("Produtor Rural"),
                         QStringLiteral("Segurado Especial")},
                        {}, 3),
                 4, 0, 1, 2);
    g->addWidget(opcoes(corpo, ds, "ES1005_35", QStringLiteral("35-Ind Sub Cont Patronal Obra"),
                        {QStringLiteral("Contribuição Patronal Substituida"),
                         QStringLiteral("Contribuição Patronal Não Substituida")},
                        {}, 1),
                 4, 2, 1, 2);
    g->addWidget(opcoes(corpo, ds, "ES1005_37", QStringLiteral("37-Registro de Ponto "),
                        {QStringLiteral("Não Utiliza"), QStringLiteral("Manual"), QStringLiteral("Mecânico"),
                         QStringLiteral("Eletrônico (portaria MTE 1.510/2009)"),
                         QStringLiteral("Não eletrônico alternativo (art 1o da Portaria MTE 373/2011)"),
                         QStringLiteral("Eletrônico alternativo (art 2o da portaria MTE 373/2011)"),
                         QStringLiteral("Eletrônico - outros")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
                        2),
                 5, 0, 1, 4);

    auto *apr = new QGroupBox(QStringLiteral("38-Informações Contratação de aprendiz"), corpo);
    auto *gr = new QGridLayout(apr);
    gr->addWidget(opcoes(apr, ds, "ES1005_39", QStringLiteral("39-Ind Contratação"),
                         {QStringLiteral("Dispensado de acordo com a lei"),
                          QStringLiteral("Dispensado, mesmo que parcialmente, em virtude de processo judicial"),
                          QStringLiteral("Obrigado")},
                         {}, 1),
                  0, 0, 2, 1);
    edita(gr, 0, 1, ds, "ES1005_40", QStringLiteral("40-Nr Processo"));
    gr->addWidget(opcoes(apr, ds, "ES1005_41", QStringLiteral("41-Contrata Sem Fins"),
                         {QStringLiteral("Sim"), QStringLiteral("Não")}, {}, 2),
                  1, 1);
    edita(gr, 2, 0, ds, "ES1005_43", QStringLiteral("43-Insc. Ent Educativa"));
    g->addWidget(apr, 6, 0, 1, 4);

    auto *pcd = new QGroupBox(QStringLiteral("44-Informações sobre a contratação de deficiencia"), corpo);
    auto *gd = new QGridLayout(pcd);
    gd->addWidget(opcoes(pcd, ds, "ES1005_45", QStringLiteral("45-Indicativo de contratação PCD"),
                         {QStringLiteral("Dispensado de acordo com a lei"),
                          QStringLiteral("Dispensado mesmo parcialmente, em virtude de processo judicial"),
                          QStringLiteral("Com exibilidade suspensa, mesmo que parcialmente em virtude de Termo de "
                                         "Compromisso firmado com MT"),
                          QStringLiteral("Obrigado")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}, 1),
                  0, 0);
    edita(gd, 1, 0, ds, "ES1005_46", QStringLiteral("46-Numero"));
    g->addWidget(pcd, 7, 0, 1, 4);
    SitEstab = situacao(corpo, ds, "SitEstab");
    g->addWidget(SitEstab, 8, 0, 1, 4);
    g->setRowStretch(9, 1);

    auto *botoes = new QHBoxLayout;
    IncEstab = botao(this, "IncEstab", QStringLiteral("Incluir"));
    ExcEstab = botao(this, "ExcEstab", QStringLiteral("Excluir"));
    AltEstab = botao(this, "AltEstab", QStringLiteral("Alterar"));
    SalEstab = botao(this, "SalEstab", QStringLiteral("Salvar"));
    CanEstab = botao(this, "CanEstab", QStringLiteral("Cancelar"));
    GerarS1005 = botao(this, "GerarS1005", QStringLiteral("Gerar"));
    for (QPushButton *b : {IncEstab, ExcEstab, AltEstab, SalEstab, CanEstab, GerarS1005})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(GridEstab, 1);
    auto *colunas = new QHBoxLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addWidget(rolagem, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colunas, 1);
    layout->addLayout(botoes);

    m_cadastro = new CadastroPadrao(ds, this);
    ligaBotoes(*m_cadastro, IncEstab, AltEstab, ExcEstab, SalEstab, CanEstab);
    m_cadastro->showWhileEditing(LimEstab);
    m_cadastro->enableWhileBrowsing(GridEstab);
    m_cadastro->enableWhileBrowsing(GerarS1005);
    // A new establishment belongs to the company and waits to be sent.
    m_cadastro->setAfter(CadastroPadrao::Novo, [] {
        ClientDataSet *c = cadCei();
        c->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        c->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
    });
    m_cadastro->updateState();

    connect(LimEstab, &QPushButton::clicked, this, [this] { guarded([&] { LimEstabClick(); }); });
    connect(GerarS1005, &QPushButton::clicked, this, [this] { guarded([&] { GerarS1005Click(); }); });
}

PaginaEstabelecimentos::~PaginaEstabelecimentos() = default;

void PaginaEstabelecimentos::abre()
{
    m_consulta.abre(cadCei(), QStringLiteral("SELECT * FROM SEFIP_CADCEI WHERE EMPRESA = :wemp ORDER BY CODIGO"));
}

void PaginaEstabelecimentos::fecha()
{
    m_consulta.fecha(cadCei());
}

void PaginaEstabelecimentos::LimEstabClick()
{
    ClientDataSet *c = cadCei();
    if (!c || !m_cadastro->editing())
        return;
    c->fieldByName(QStringLiteral("ES1005_16")).clear();
    c->fieldByName(QStringLiteral("ES1005_17")).clear();
}

void PaginaEstabelecimentos::GerarS1005Click()
{
    ClientDataSet *c = cadCei();
    if (!c || !DM_ESocial)
        return;
    if (!c->active())
        abre();
    QList<qint64> enviados;
    int restantes = 0;
    const monitor::Envio envio =
        m_tela.Envia(QStringLiteral("S1005"), monitor::varianteTabela(QStringLiteral("S1005")),
                     [&](ArquivoEvento &) { return DM_ESocial->GeraS1005(*c, &enviados, &restantes); });
    if (!envio.respondido())
        return;
    const int empresa = sessao().CodEmpresa;
    const bool marcado = registraEnvioTabela(
        *DM_ESocial, DMDados->TOLV.connection(), QStringLiteral("S-1005"), [&](db::Connection &conn) {
            for (qint64 codigo : enviados)
                conn.execute(QStringLiteral("update SEFIP_CADCEI set SIT_ES = '2' where CODIGO = ? and EMPRESA = ? "
                                            "and SIT_ES = '0'"),
                             {codigo, empresa});
        });
    if (!marcado)
        return;
    c->refresh();
    // One establishment goes per event: the clerk is told that others still wait.
    if (restantes > 0)
        ShowMessage(QStringLiteral("Evento S-1005 enviado para um estabelecimento. %1 \"A Enviar\": clique em "
                                   "\"Gerar\" de novo para enviar o próximo.")
                        .arg(restantes == 1 ? QStringLiteral("Resta 1 estabelecimento")
                                            : QStringLiteral("Restam %1 estabelecimentos").arg(restantes)));
}

} // namespace zuzaz
