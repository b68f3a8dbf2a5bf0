// The console's tab "Diversas": reference lists of other systems and the DOS version's
// yearly payroll tables. Each button runs one importer (tools/ImportaTerceiros.h) and
// shows what it wrote, or the refused lines and that nothing was written.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/office/Dbf.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/ImportaOutraFolha.h"
#include "tools/ImportaTerceiros.h"

#include <QDate>
#include <QDateEdit>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

namespace {
// An importer of a text file run on the code page the file's bytes tell; when they cannot
// tell, the clerk is asked which and the file is read again in that one.
ResultadoImportador comCodigoPagina(const QString &arquivo,
                                    const std::function<ResultadoImportador(const ArquivoTexto &)> &importa)
{
    const ResultadoImportador r = importa(ArquivoTexto(arquivo));
    if (!r.codigoIncerto)
        return r;
    const bool dos = Confirma(r.erro + S("\n\nO arquivo foi gravado por um programa DOS (código de página 850)?\n"
                                         "Sim: DOS 850. Não: Windows-1252."));
    return importa(ArquivoTexto(arquivo, dos ? CodigoPagina::Dos850 : CodigoPagina::Windows1252));
}

// The file of the folder, its name in any case; the name as asked when missing.
QString arquivoDaPasta(const QString &pasta, const QString &nome)
{
    const QString a = office::findFileNoCase(pasta, nome);
    return a.isEmpty() ? QDir(pasta).filePath(nome) : a;
}
} // namespace

void TFR_Rotinas::montaDiversas()
{
    TabDiversas = new QWidget(PageControl1);
    TabDiversas->setObjectName(S("TabDiversas"));
    PageControl1->addTab(TabDiversas, S("Diversas"));

    EdPasta = new QLineEdit(paths::mapPath(S("D:\\VELMO")), TabDiversas);
    EdPasta->setObjectName(S("EdPasta"));
    auto *pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel(S("Pasta dos arquivos"), TabDiversas));
    pasta->addWidget(EdPasta, 1);

    auto *tabelas = new QGroupBox(S("Tabelas"), TabDiversas);
    BitBtn31 = botaoNomeado(tabelas, "BitBtn31", S("Tabela de Cidades IBGE"));
    BitBtn94 = botaoNomeado(tabelas, "BitBtn94", S("Tabelas Teceiros"));
    BitBtn130 = botaoNomeado(tabelas, "BitBtn130", S("CEP Paciente"));
    auto *lt = new QHBoxLayout(tabelas);
    lt->addWidget(BitBtn31);
    lt->addWidget(BitBtn94);
    lt->addWidget(BitBtn130);
    lt->addStretch(1);

    auto *dos = new QGroupBox(S("Importar Fl DOS"), TabDiversas);
    SpinEdit3 = new QSpinBox(dos);
    SpinEdit3->setObjectName(S("SpinEdit3"));
    SpinEdit3->setRange(1980, QDate::currentDate().year());
    SpinEdit3->setValue(2002);
    BitBtn51 = botaoNomeado(dos, "BitBtn51", S("Executar"));
    BtIntDos = botaoNomeado(dos, "BtIntDos", S("Migração do DOS..."));
    auto *ld = new QHBoxLayout(dos);
    ld->addWidget(new QLabel(S("Ano"), dos));
    ld->addWidget(SpinEdit3);
    ld->addWidget(BitBtn51);
    ld->addSpacing(24);
    ld->addWidget(BtIntDos);
    ld->addStretch(1);

    auto *outro = new QGroupBox(S("Outro sistema"), TabDiversas);
    Edit8 = new QLineEdit(S("1"), outro);
    Edit8->setObjectName(S("Edit8"));
    Edit8->setMaximumWidth(60);
    BitBtn33 = botaoNomeado(outro, "BitBtn33", S("Importar Cadastro"));
    BitBtn34 = botaoNomeado(outro, "BitBtn34", S("Importar Ficha"));
    BitBtn71 = botaoNomeado(outro, "BitBtn71", S("Importar Cadastro Novo"));
    BitBtn105 = botaoNomeado(outro, "BitBtn105", S("Imp Excel Niv"));
    auto *lo = new QHBoxLayout(outro);
    lo->addWidget(new QLabel(S("Arquivo CADASTRO"), outro));
    lo->addWidget(Edit8);
    lo->addWidget(BitBtn33);
    lo->addWidget(BitBtn34);
    lo->addWidget(BitBtn71);
    lo->addWidget(BitBtn105);
    lo->addStretch(1);

    auto *folha = new QGroupBox(S("Folha anterior do cliente"), TabDiversas);
    EdArquivoFolha = new QLineEdit(folha);
    EdArquivoFolha->setObjectName(S("EdArquivoFolha"));
    BtTabRdeOutros = botaoNomeado(folha, "BtTabRdeOutros", S("Criar Tab Rde Outros"));
    BtContraCheque = botaoNomeado(folha, "BtContraCheque", S("Contra Cheque"));
    BtFixos = botaoNomeado(folha, "BtFixos", S("Fixos "));
    auto campo = [folha](const char *nome, int largura) {
        auto *e = new QLineEdit(folha);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        return e;
    };
    EdFixSindicato = campo("EdFixSindicato", 50);
    EdFixCnpjSind = campo("EdFixCnpjSind", 150);
    EdFixCnpjSind->setMinimumWidth(130);
    EdFixPlano = campo("EdFixPlano", 50);
    EdFixTempo = campo("EdFixTempo", 50);
    EdFixPerc = campo("EdFixPerc", 60);
    EdFixInterv = campo("EdFixInterv", 40);
    for (QLineEdit *e : {EdFixSindicato, EdFixPlano, EdFixTempo, EdFixInterv})
        e->setMinimumWidth(40);
    EdFixPerc->setMinimumWidth(50);
    DtFixVenc = new QDateEdit(QDate::currentDate(), folha);
    DtFixVenc->setObjectName(S("DtFixVenc"));
    DtFixVenc->setCalendarPopup(true);
    EdPrefixo = campo("EdPrefixo", 50);
    BtImportaCadastro = botaoNomeado(folha, "BtImportaCadastro", S("Importa Cadastro"));
    BtDependentes = botaoNomeado(folha, "BtDependentes", S("Dependentes"));
    LbQtdFunc = new QLabel(folha);
    LbQtdFunc->setObjectName(S("LbQtdFunc"));
    BtAtzSalario = botaoNomeado(folha, "BtAtzSalario", S("Atz Salário"));
    GridGruposCargo = new QTableWidget(0, 4, folha);
    GridGruposCargo->setObjectName(S("GridGruposCargo"));
    GridGruposCargo->setHorizontalHeaderLabels({S("Função"), S("Nome"), S("Salário"), S("Qtd")});
    GridGruposCargo->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridGruposCargo->setSelectionMode(QAbstractItemView::SingleSelection);
    GridGruposCargo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridGruposCargo->setMaximumHeight(120);
    GridGruposCargo->horizontalHeader()->setStretchLastSection(true);
    CBCargoNovo = new QComboBox(folha);
    CBCargoNovo->setObjectName(S("CBCargoNovo"));
    CBCargoNovo->setMinimumWidth(200);
    CBNivelGravar = new QComboBox(folha);
    CBNivelGravar->setObjectName(S("CBNivelGravar"));
    for (int n = 1; n <= 12; ++n)
        CBNivelGravar->addItem(QString::number(n), n);
    BtAtualizarCargo = botaoNomeado(folha, "BtAtualizarCargo", S("Atualizar"));

    auto *lf = new QVBoxLayout(folha);
    auto *l1 = new QHBoxLayout;
    l1->addWidget(new QLabel(S("Pasta e Nome do Arquivo"), folha));
    l1->addWidget(EdArquivoFolha, 1);
    l1->addWidget(BtTabRdeOutros);
    l1->addWidget(BtContraCheque);
    auto *l2 = new QHBoxLayout;
    l2->addWidget(BtFixos);
    l2->addWidget(new QLabel(S("Sindicato"), folha));
    l2->addWidget(EdFixSindicato);
    l2->addWidget(new QLabel(S("CNPJ"), folha));
    l2->addWidget(EdFixCnpjSind);
    l2->addWidget(new QLabel(S("Plano"), folha));
    l2->addWidget(EdFixPlano);
    l2->addStretch(1);
    auto *l2b = new QHBoxLayout;
    l2b->addSpacing(BtFixos->sizeHint().width() + 6);
    l2b->addWidget(new QLabel(S("Tempo Serv."), folha));
    l2b->addWidget(EdFixTempo);
    l2b->addWidget(new QLabel(S("%"), folha));
    l2b->addWidget(EdFixPerc);
    l2b->addWidget(new QLabel(S("Interv."), folha));
    l2b->addWidget(EdFixInterv);
    l2b->addWidget(new QLabel(S("Próx. Reajuste"), folha));
    l2b->addWidget(DtFixVenc);
    l2b->addStretch(1);
    auto *l3 = new QHBoxLayout;
    l3->addWidget(new QLabel(S("Empresa"), folha));
    l3->addWidget(EdPrefixo);
    l3->addWidget(BtImportaCadastro);
    l3->addWidget(BtDependentes);
    l3->addWidget(LbQtdFunc, 1);
    auto *l4 = new QHBoxLayout;
    l4->addWidget(BtAtzSalario);
    l4->addWidget(GridGruposCargo, 1);
    auto *l5 = new QHBoxLayout;
    l5->addStretch(1);
    l5->addWidget(new QLabel(S("Nova Função"), folha));
    l5->addWidget(CBCargoNovo);
    l5->addWidget(new QLabel(S("Nivel a Gravar"), folha));
    l5->addWidget(CBNivelGravar);
    l5->addWidget(BtAtualizarCargo);
    for (QHBoxLayout *l : {l1, l2, l2b, l3, l4, l5})
        lf->addLayout(l);

    // The importers, then the company's rebuilds and fixes, one under the other: side by
    // side they are wider than a notebook's screen, and the console scrolls up and down,
    // never sideways.
    // The tab scrolls on its own, so the other tabs keep their height.
    auto *conteudo = new QWidget;
    conteudo->setObjectName(S("ConteudoDiversas"));
    auto *v = new QVBoxLayout(conteudo);
    auto *direita = new QVBoxLayout;
    montaDiversasPasses(direita);
    v->addLayout(pasta);
    v->addWidget(tabelas);
    v->addWidget(dos);
    v->addWidget(outro);
    v->addWidget(folha);
    v->addWidget(montaCorrecoesCliente());
    v->addLayout(direita);
    v->addStretch(1);
    auto *RolagemDiversas = new QScrollArea(TabDiversas);
    RolagemDiversas->setObjectName(S("RolagemDiversas"));
    RolagemDiversas->setWidgetResizable(true);
    RolagemDiversas->setFrameShape(QFrame::NoFrame);
    RolagemDiversas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RolagemDiversas->setWidget(conteudo);
    auto *pagina = new QVBoxLayout(TabDiversas);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addWidget(RolagemDiversas);

    connect(BitBtn31, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn31Click);
    connect(BitBtn94, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn94Click);
    connect(BitBtn51, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn51Click);
    connect(BitBtn130, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn130Click);
    connect(BitBtn33, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn33Click);
    connect(BitBtn34, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn34Click);
    connect(BitBtn71, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn71Click);
    connect(BitBtn105, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn105Click);
    connect(BtTabRdeOutros, &QPushButton::clicked, this, &TFR_Rotinas::BtTabRdeOutrosClick);
    connect(BtContraCheque, &QPushButton::clicked, this, &TFR_Rotinas::BtContraChequeClick);
    connect(BtFixos, &QPushButton::clicked, this, &TFR_Rotinas::BtFixosClick);
    connect(BtImportaCadastro, &QPushButton::clicked, this, &TFR_Rotinas::BtImportaCadastroClick);
    connect(BtDependentes, &QPushButton::clicked, this, &TFR_Rotinas::BtDependentesClick);
    connect(BtAtzSalario, &QPushButton::clicked, this, &TFR_Rotinas::BtAtzSalarioClick);
    connect(BtAtualizarCargo, &QPushButton::clicked, this, &TFR_Rotinas::BtAtualizarCargoClick);
    connect(BtIntDos, &QPushButton::clicked, this, [this] { guarded([this] { openScreen(S("TFR_IntDosWin"), this); }); });
}

void TFR_Rotinas::BitBtn31Click()
{
    guarded([this] {
        ShowMessage(comCodigoPagina(arquivoDaPasta(EdPasta->text(), S("IBGE.TXT")), [this](const ArquivoTexto &a) {
                        return ImportaCidadesIBGE(*m_conexao, a);
                    }).mensagem());
    });
}

void TFR_Rotinas::BitBtn94Click()
{
    guarded([this] {
        // Without the list there is nothing to do.
        const QString arquivo = office::findFileNoCase(EdPasta->text(), S("OCUPPRINCIPAL.TXT"));
        if (arquivo.isEmpty())
            return;
        ShowMessage(comCodigoPagina(arquivo, [this](const ArquivoTexto &a) { return ImportaOcupacoesDIRF(*m_conexao, a); }).mensagem());
    });
}

void TFR_Rotinas::BitBtn51Click()
{
    guarded([this] {
        ShowMessage(ImportaFolhaDos(*m_conexao, EdPasta->text(), SpinEdit3->value(), sessao().CodEmpresa).mensagem());
    });
}


void TFR_Rotinas::BitBtn33Click()
{
    guarded([this] {
        const QString nome = S("CADASTRO%1.TXT").arg(Edit8->text().trimmed());
        ShowMessage(comCodigoPagina(arquivoDaPasta(EdPasta->text(), nome), [this](const ArquivoTexto &a) {
                        return ImportaCadastroRelatorio(*m_conexao, a, sessao().CodEmpresa);
                    }).mensagem());
    });
}

void TFR_Rotinas::BitBtn34Click()
{
    guarded([this] {
        ShowMessage(comCodigoPagina(arquivoDaPasta(EdPasta->text(), S("FICHA.TXT")), [this](const ArquivoTexto &a) {
                        return ImportaFichasRelatorio(*m_conexao, a, sessao().CodEmpresa);
                    }).mensagem());
    });
}

void TFR_Rotinas::BitBtn71Click()
{
    guarded([this] {
        ShowMessage(comCodigoPagina(arquivoDaPasta(EdPasta->text(), S("FICHA2015.TXT")), [this](const ArquivoTexto &a) {
                        return ImportaCargosFicha2015(*m_conexao, a, sessao().CodEmpresa);
                    }).mensagem());
    });
}

void TFR_Rotinas::BtTabRdeOutrosClick()
{
    guarded([this] {
        ShowMessage(comCodigoPagina(EdArquivoFolha->text(), [this](const ArquivoTexto &a) {
                        return ImportaCodigosOutros(*m_conexao, a, sessao().CodEmpresa);
                    }).mensagem());
    });
}

void TFR_Rotinas::BtContraChequeClick()
{
    guarded([this] {
        ShowMessage(comCodigoPagina(EdArquivoFolha->text(), [this](const ArquivoTexto &a) {
                        return ImportaContraCheque(*m_conexao, a, sessao().CodEmpresa, QDate::currentDate());
                    }).mensagem());
    });
}

void TFR_Rotinas::BtFixosClick()
{
    guarded([this] {
        ItensCadastroFixos c;
        c.sindicato = EdFixSindicato->text().trimmed();
        c.cnpjSindicato = EdFixCnpjSind->text().trimmed();
        c.planoSaude = EdFixPlano->text().trimmed();
        c.tempoServico = EdFixTempo->text().trimmed();
        if (!c.tempoServico.isEmpty()) {
            const auto perc = Currency::parseBrazilian(EdFixPerc->text().trimmed().isEmpty() ? S("0") : EdFixPerc->text().trimmed());
            bool ok = false;
            const int interv = EdFixInterv->text().trimmed().isEmpty() ? 0 : EdFixInterv->text().trimmed().toInt(&ok);
            if (!perc || (!EdFixInterv->text().trimmed().isEmpty() && !ok)) {
                ShowMessage(S("Informe o percentual e o intervalo do tempo de serviço em números."));
                return;
            }
            c.percentualTempoServico = *perc;
            c.intervaloTempoServico = interv;
            c.vencimentoTempoServico = DtFixVenc->date();
        }
        ShowMessage(comCodigoPagina(EdArquivoFolha->text(), [this, &c](const ArquivoTexto &a) {
                        return ImportaFixosContraCheque(*m_conexao, a, sessao().CodEmpresa, QDate::currentDate(), c);
                    }).mensagem());
    });
}

void TFR_Rotinas::BtImportaCadastroClick()
{
    guarded([this] {
        const ResultadoImportador r = comCodigoPagina(EdArquivoFolha->text(), [this](const ArquivoTexto &a) {
            return ImportaCadastroOutroSistema(*m_conexao, a, sessao().CodEmpresa, EdPrefixo->text(), QDate::currentDate());
        });
        if (r.gravou()) {
            const auto i = r.incluidas.find(S("FUNCIONARIOS"));
            LbQtdFunc->setText(S("%1 Funcionários").arg(i == r.incluidas.end() ? 0 : i->second, 5, 10, QLatin1Char('0')));
        }
        ShowMessage(r.mensagem());
    });
}

void TFR_Rotinas::BtDependentesClick()
{
    guarded([this] {
        ShowMessage(comCodigoPagina(EdArquivoFolha->text(), [this](const ArquivoTexto &a) {
                        return ImportaDependentesOutroSistema(*m_conexao, a, sessao().CodEmpresa, QDate::currentDate());
                    }).mensagem());
    });
}

void TFR_Rotinas::BtAtzSalarioClick()
{
    guarded([this] {
        const int empresa = sessao().CodEmpresa;
        LbQtdFunc->setText(S("%1 Funcionários A atualizar").arg(FuncionariosAAtualizar(*m_conexao, empresa), 4, 10, QLatin1Char('0')));
        const QList<GrupoCargoImportado> grupos = GruposCargosImportados(*m_conexao, empresa);
        GridGruposCargo->setRowCount(int(grupos.size()));
        for (int i = 0; i < int(grupos.size()); ++i) {
            const GrupoCargoImportado &g = grupos[i];
            GridGruposCargo->setItem(i, 0, new QTableWidgetItem(g.funcao));
            GridGruposCargo->setItem(i, 1, new QTableWidgetItem(g.nomeCargo));
            auto *sal = new QTableWidgetItem(g.salario01.toBrazilian(2));
            sal->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridGruposCargo->setItem(i, 2, sal);
            GridGruposCargo->setItem(i, 3, new QTableWidgetItem(QString::number(g.quantidade)));
        }
        if (!grupos.isEmpty())
            GridGruposCargo->setCurrentCell(0, 0);
        CBCargoNovo->clear();
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? AND GRUPO < '98' "
                                                     "ORDER BY NOMECARGO, CODIGO"),
                                                   {empresa})
                                    .rows) {
            const QString codigo = r[0].toString().trimmed();
            if (CBCargoNovo->findData(codigo) < 0)
                CBCargoNovo->addItem(codigo + S(" - ") + r[1].toString().trimmed(), codigo);
        }
        showMaximized();
    });
}

void TFR_Rotinas::BtAtualizarCargoClick()
{
    guarded([this] {
        const int linha = GridGruposCargo->currentRow();
        if (linha < 0 || !GridGruposCargo->item(linha, 0) || CBCargoNovo->currentIndex() < 0) {
            ShowMessage(S("Escolha a função a atualizar e a nova função."));
            return;
        }
        const ResultadoRemapeamento r = RemapeiaCargoImportado(*m_conexao, sessao().CodEmpresa, GridGruposCargo->item(linha, 0)->text(),
                                                               CBCargoNovo->currentData().toString(), CBNivelGravar->currentData().toInt());
        if (!r.erro.isEmpty()) {
            ShowMessage(r.erro);
            return;
        }
        ShowMessage(S("%1 funcionário(s) atualizado(s).").arg(r.funcionarios));
        BtAtzSalarioClick();
    });
}

void TFR_Rotinas::BitBtn130Click()
{
    guarded([this] {
        // The billing database is opened for this look-up alone.
        const QString banco = BancoFaturamento(*m_conexao);
        if (banco.isEmpty()) {
            ShowMessage(S("O banco do faturamento não foi informado nos parâmetros do sistema (BANCO_FAT)."));
            return;
        }
        db::Connection faturamento;
        db::ConnectionParams p = m_conexao->params();
        p.database = paths::mapDatabasePath(banco);
        QString cep;
        try {
            faturamento.open(p);
            cep = CepPrimeiroPaciente(faturamento);
        } catch (const db::DbError &e) {
            ShowMessage(S("Não foi possível ler os pacientes do banco do faturamento %1:\n%2").arg(banco, QString::fromUtf8(e.what())));
            return;
        }
        if (cep.isEmpty()) {
            ShowMessage(S("O banco do faturamento %1 não tem pacientes com CEP.").arg(banco));
            return;
        }
        const QList<FaixaCep> faixas = FaixasDoCep(*m_conexao, cep);
        QStringList l{S("CEP do primeiro paciente: %1").arg(cep)};
        for (const FaixaCep &f : faixas)
            l << S("%1 a %2  %3/%4  %5").arg(f.cepI, f.cepF, f.cidade, f.uf, f.codIbge);
        if (faixas.isEmpty())
            l << S("Nenhuma faixa de CEP o contém.");
        ShowMessage(l.join(QLatin1Char('\n')));
    });
}

} // namespace zuzaz
