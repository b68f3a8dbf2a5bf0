// The page "Horários" of the eSocial screen.
#include "GerarEsocialHorarios.h"

#include "GerarEsocial.h"
#include "GerarEsocialCamposTabela.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EnvioTabelas.h"
#include "esocial/EstadoESocial.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

PaginaHorarios::PaginaHorarios(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabHorarios"));
    DataSource *fonte = DMDados ? DMDados->DS_Horario : nullptr;

    GridHorarios = new DBGrid(fonte, this);
    GridHorarios->setObjectName(QStringLiteral("GridHorarios"));
    GridHorarios->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    GridHorarios->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240);
    GridHorarios->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 110);
    GridHorarios->setColumnSearch(true);

    auto *dados = new QGroupBox(QStringLiteral("Informações para o evento S-1050"), this);
    dados->setObjectName(QStringLiteral("PainelHorario"));
    auto *campos = new QGridLayout(dados);
    auto edit = [&](const char *campo, const QString &rotulo, int linha, int coluna, int largura) {
        return campoTabela(campos, dados, fonte, campo, rotulo, linha, coluna, largura);
    };
    auto radio = [&](const char *campo, const QString &titulo, const QStringList &itens, const QStringList &valores) {
        return radioTabela(dados, fonte, campo, titulo, itens, valores, int(itens.size()));
    };
    const QString hora = QStringLiteral("!90:00;1;_");
    EdDescricao = edit("DESCRICAO", QStringLiteral("Descrição"), 0, 0, 220);
    EdCodES = edit("ES1050_14", QStringLiteral("Código Esocial"), 0, 2, 100);
    EdIniValid = edit("ES1050_15", QStringLiteral("15-Dt. Inicial"), 1, 0, 80);
    EdIniValid->setToolTip(QStringLiteral("Início da validade: AAAA-MM"));
    EdFimValid = edit("ES1050_16", QStringLiteral("16-Dt. Final"), 1, 2, 80);
    EdFimValid->setToolTip(QStringLiteral("Fim da validade: AAAA-MM (vazio: sem fim)"));
    EdEntrada = edit("ENTRADA01", QStringLiteral("18-Entrada"), 2, 0, 60);
    EdSaida = edit("SAIDA02", QStringLiteral("19-Saída"), 2, 2, 60);
    EdJorMin = edit("ES1050_20", QStringLiteral("20-Jor Min"), 3, 0, 60);
    EdJorMin->setToolTip(QStringLiteral("Inform o número de mintos da jornada"));
    EdJorDia = edit("JORDIA", QStringLiteral("Jor Hs Dia"), 3, 2, 60);
    EdJorDia->setToolTip(QStringLiteral("Informe Numero de Horas por dia  já desc intervalo"));
    for (DBEdit *e : {EdEntrada, EdSaida})
        e->setEditMask(hora);
    RGFlexivel = radio("ES1050_21", QStringLiteral("21-Flexivel"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                       {QStringLiteral("S"), QStringLiteral("N")});
    campos->addWidget(RGFlexivel, 4, 0, 1, 2);
    RGIntervalo = radio("ES1050_23", QStringLiteral("23-Intervalo"),
                        {QStringLiteral("Em Horário Fixo"), QStringLiteral("Em Horário Variável")},
                        {QStringLiteral("1"), QStringLiteral("2")});
    campos->addWidget(RGIntervalo, 4, 2, 1, 2);
    EdDurInterv = edit("ES1050_24", QStringLiteral("24-Duração"), 5, 0, 60);
    EdIniInterv = edit("SAIDA01", QStringLiteral("25-Início"), 6, 0, 60);
    EdFimInterv = edit("ENTRADA02", QStringLiteral("26-Termino"), 6, 2, 60);
    for (DBEdit *e : {EdIniInterv, EdFimInterv})
        e->setEditMask(hora);
    SitHorario = radio("SIT_ES", QStringLiteral("Situação eSocial"),
                       {QStringLiteral("A Enviar"), QStringLiteral("Não Enviar"), QStringLiteral("Enviado"),
                        QStringLiteral("Aceito")},
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    SitHorario->setObjectName(QStringLiteral("SitHorario"));
    campos->addWidget(SitHorario, 7, 0, 1, 4);
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);

    AltHor = botaoNomeado(this, "AltHor", QStringLiteral("Alterar"));
    SalHor = botaoNomeado(this, "SalHor", QStringLiteral("Salvar"));
    CanHor = botaoNomeado(this, "CanHor", QStringLiteral("Cancelar"));
    GerarHor = botaoNomeado(this, "GerarHor", QStringLiteral("Gerar Arq"));
    SalHor->setVisible(false);
    CanHor->setVisible(false);
    FiltroHor = new DBRadioGroup(QStringLiteral("Filtro"), this);
    FiltroHor->setObjectName(QStringLiteral("FiltroHor"));
    FiltroHor->setItems({QStringLiteral("A Enviar"), QStringLiteral("Não Enviar"), QStringLiteral("Enviado"),
                         QStringLiteral("Aceito"), QStringLiteral("Todos")});
    FiltroHor->setColumns(5);

    QGroupBox *historicoBox = historicoTabela(this, DM_ESocial ? DM_ESocial->Controle_DS : nullptr, GridHistHor,
                                              MemoHor, "GridHistHor", "MemoHor");

    auto *direita = new QVBoxLayout;
    direita->addWidget(dados);
    direita->addStretch(1);
    auto *cima = new QHBoxLayout;
    cima->addWidget(GridHorarios, 1);
    cima->addLayout(direita, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {AltHor, SalHor, CanHor})
        botoes->addWidget(b);
    botoes->addWidget(FiltroHor);
    botoes->addStretch(1);
    botoes->addWidget(GerarHor);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cima, 3);
    layout->addLayout(botoes);
    layout->addWidget(historicoBox, 1);

    connect(AltHor, &QPushButton::clicked, this, [this] { guarded([&] { AltHorClick(); }); });
    connect(SalHor, &QPushButton::clicked, this, [this] { guarded([&] { SalHorClick(); }); });
    connect(CanHor, &QPushButton::clicked, this, [this] { guarded([&] { CanHorClick(); }); });
    connect(FiltroHor, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { FiltroHorClick(); }); });
    connect(GerarHor, &QPushButton::clicked, this, [this] { guarded([&] { GerarHorClick(); }); });
    onExit(EdSaida, [this] { EdSaidaExit(); });
}

ClientDataSet &PaginaHorarios::horarios()
{
    return *DMDados->CDS_Horario;
}

void PaginaHorarios::abre()
{
    if (DMDados && !horarios().active())
        horarios().open();
}

void PaginaHorarios::editando(bool sim)
{
    AltHor->setVisible(!sim);
    SalHor->setVisible(sim);
    CanHor->setVisible(sim);
}

void PaginaHorarios::AltHorClick()
{
    ClientDataSet &h = horarios();
    if (!h.active() || h.isEmpty())
        return;
    h.edit();
    editando(true);
}

void PaginaHorarios::SalHorClick()
{
    ClientDataSet &h = horarios();
    h.post();
    h.applyUpdates(0);
    editando(false);
}

void PaginaHorarios::CanHorClick()
{
    horarios().cancel();
    editando(false);
}

void PaginaHorarios::EdSaidaExit()
{
    ClientDataSet &h = horarios();
    if (h.state() != DataSetState::Edit && h.state() != DataSetState::Insert)
        return;
    const Field &jorDia = h.fieldByName(QStringLiteral("JORDIA"));
    h.fieldByName(QStringLiteral("ES1050_20")).setAsInteger(jorDia.isNull() ? 0 : jorDia.asInteger() * 60);
}

void PaginaHorarios::FiltroHorClick()
{
    ClientDataSet &h = horarios();
    h.setFiltered(false);
    const int i = FiltroHor->itemIndex();
    if (i >= 0 && i <= 3) {
        h.setFilter(QStringLiteral("SIT_ES='%1'").arg(i));
        h.setFiltered(true);
    }
}

void PaginaHorarios::historico()
{
    if (!DM_ESocial)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    c.close();
    c.setCommandText(QStringLiteral("select * from ES_CONTROLE where ARQUIVO = 'S-1050' order by CODIGO"));
    c.open();
    c.last();
}

void PaginaHorarios::GerarHorClick()
{
    ClientDataSet &h = horarios();
    if (h.state() == DataSetState::Edit || h.state() == DataSetState::Insert) {
        ShowMessage(QStringLiteral("Salve ou cancele a alteração do horário antes de gerar o arquivo."));
        return;
    }
    // What another workstation saved goes too.
    if (h.active())
        h.refresh();
    else
        h.open();
    historico();
    recusaEventoTabelaExtinto(QStringLiteral("S1050"));
}

} // namespace zuzaz
