// The console's "Diversas" tab, its right-hand column: rebuilds of rows derived from other tables, removal of
// orphaned items, moving a sector's employees to another company and comparison sheets,
// all on the session company and for the support level alone.
#include "Rotinas.h"
#include "TelasTools.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/CampoMesAno.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/CorrecoesColunas.h"
#include "tools/ReconstrucoesRotinas.h"
#include "tools/Suporte.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
// Lines the running pass adds to its audit record (the items a purge deleted).
QStringList detalheAuditoria;
} // namespace

void TFR_Rotinas::montaDiversasPasses(QVBoxLayout *l)
{
    auto *refazer = new QGroupBox(S("Refazer a partir de outras tabelas"), TabDiversas);
    BitBtn14 = botaoNomeado(refazer, "BitBtn14", S("Gravar Extra Geral"));
    BitBtn17 = botaoNomeado(refazer, "BitBtn17", S("Grava Zuzaz Geral/Zuzaz Mes"));
    SpinEdit1 = new QSpinBox(refazer);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    SpinEdit1->setRange(1990, QDate::currentDate().year() + 1);
    SpinEdit1->setValue(QDate::currentDate().year());
    BitBtn32 = botaoNomeado(refazer, "BitBtn32", S("Criar Formulas"));
    BitBtn41 = botaoNomeado(refazer, "BitBtn41", S("Gerar Tab  Férias"));
    BitBtn93 = botaoNomeado(refazer, "BitBtn93", S("Geral Hist Sal Inicial"));
    BitBtn7 = botaoNomeado(refazer, "BitBtn7", S("Dif Abono"));
    auto campo = [refazer](const char *nome, const QString &texto, int largura) {
        auto *e = new QLineEdit(texto, refazer);
        e->setObjectName(S(nome));
        e->setMaximumWidth(largura);
        return e;
    };
    EdAbonoMes = campoMesAno(refazer, sessao().MesAno);
    EdAbonoMes->setObjectName(S("EdAbonoMes"));
    EdAbonoSetorDe = campo("EdAbonoSetorDe", QString(), 80);
    EdAbonoSetorAte = campo("EdAbonoSetorAte", QString(), 80);
    EdAbonoCodigo = campo("EdAbonoCodigo", QString(), 50);
    EdAbonoDesconto = campo("EdAbonoDesconto", QString(), 50);
    EdAbonoCodigo->setMaxLength(3);
    EdAbonoDesconto->setMaxLength(3);
    auto *abono = new QHBoxLayout;
    abono->addWidget(new QLabel(S("Mês"), refazer));
    abono->addWidget(EdAbonoMes);
    abono->addWidget(new QLabel(S("Setores de"), refazer));
    abono->addWidget(EdAbonoSetorDe);
    abono->addWidget(new QLabel(S("até"), refazer));
    abono->addWidget(EdAbonoSetorAte);
    abono->addWidget(new QLabel(S("Abono"), refazer));
    abono->addWidget(EdAbonoCodigo);
    abono->addWidget(new QLabel(S("Desconto"), refazer));
    abono->addWidget(EdAbonoDesconto);
    abono->addStretch(1);
    auto *lr = new QGridLayout(refazer);
    lr->addWidget(BitBtn7, 5, 0);
    lr->addLayout(abono, 5, 1, 1, 3);
    lr->addWidget(BitBtn14, 0, 0);
    lr->addWidget(new QLabel(S("Extras do histórico (EXTGERAL)"), refazer), 0, 1, 1, 2);
    lr->addWidget(BitBtn17, 1, 0);
    lr->addWidget(new QLabel(S("Ano"), refazer), 1, 1);
    lr->addWidget(SpinEdit1, 1, 2);
    lr->addWidget(BitBtn32, 2, 0);
    lr->addWidget(BitBtn41, 3, 0);
    lr->addWidget(BitBtn93, 4, 0);
    lr->setColumnStretch(3, 1);
    SpinEdit1->setMaximumWidth(90);

    auto *limpar = new QGroupBox(S("Excluir e mudar"), TabDiversas);
    BitBtn27 = botaoNomeado(limpar, "BitBtn27", S("Compara RDEGERAL/FOLGERAL"));
    BitBtn49 = botaoNomeado(limpar, "BitBtn49", S("Mudar Empresa"));
    CBSetorMudar = new QComboBox(limpar);
    CBSetorMudar->setObjectName(S("CBSetorMudar"));
    CBSetorMudar->setMinimumWidth(220);
    EdEmpDestino = new QLineEdit(limpar);
    EdEmpDestino->setObjectName(S("EdEmpDestino"));
    EdEmpDestino->setMaximumWidth(70);
    auto *ll = new QGridLayout(limpar);
    ll->addWidget(BitBtn27, 0, 0);
    ll->addWidget(new QLabel(S("Itens do histórico sem o cabeçalho do mês"), limpar), 0, 1, 1, 4);
    ll->addWidget(BitBtn49, 1, 0);
    ll->addWidget(new QLabel(S("Setor"), limpar), 1, 1);
    ll->addWidget(CBSetorMudar, 1, 2);
    ll->addWidget(new QLabel(S("Para a empresa"), limpar), 1, 3);
    ll->addWidget(EdEmpDestino, 1, 4);
    ll->setColumnStretch(5, 1);

    auto *comparar = new QGroupBox(S("Comparações"), TabDiversas);
    BitBtn104 = botaoNomeado(comparar, "BitBtn104", S("Compara INSS IR"));
    BitBtn29 = botaoNomeado(comparar, "BitBtn29", S("Compara"));
    CBColuna = new QComboBox(comparar);
    CBColuna->setObjectName(S("CBColuna"));
    CBColuna->addItems({S("JAN"), S("FEV"), S("MAR")});
    CBColuna->setCurrentIndex(2);
    BitBtn10 = botaoNomeado(comparar, "BitBtn10", S("Relatório"));
    BitBtn144 = botaoNomeado(comparar, "BitBtn144", S("cc cOMPARA"));
    SpinEdit144 = new QSpinBox(comparar);
    SpinEdit144->setObjectName(S("SpinEdit144"));
    SpinEdit144->setRange(0, 999999);
    SpinEdit144->setSpecialValueText(S("Todos"));
    SpinEdit144->setMaximumWidth(90);
    auto *lc = new QGridLayout(comparar);
    lc->addWidget(BitBtn104, 0, 0);
    lc->addWidget(new QLabel(S("Mês em cálculo contra o histórico (DIFINSSIR.TXT)"), comparar), 0, 1, 1, 2);
    lc->addWidget(BitBtn29, 1, 0);
    lc->addWidget(new QLabel(S("Líquido do mês em cálculo na coluna"), comparar), 1, 1);
    lc->addWidget(CBColuna, 1, 2);
    lc->addWidget(BitBtn10, 2, 0);
    lc->addWidget(new QLabel(S("Resumo de horas extras 110 e 125 (RESUMO_EXTRAS)"), comparar), 2, 1, 1, 2);
    lc->addWidget(BitBtn144, 3, 0);
    lc->addWidget(new QLabel(S("Comparativo do mês em cálculo, funcionário"), comparar), 3, 1);
    lc->addWidget(SpinEdit144, 3, 2);
    lc->setColumnStretch(3, 1);
    CBColuna->setMaximumWidth(80);

    auto *colunas = new QGroupBox(S("Corrigir colunas"), TabDiversas);
    auto *lcol = new QGridLayout(colunas);
    EdCorrFuncionario = new QLineEdit(colunas);
    EdCorrFuncionario->setObjectName(S("EdCorrFuncionario"));
    EdCorrFuncionario->setMaximumWidth(80);
    SpinCorrAno = new QSpinBox(colunas);
    SpinCorrAno->setObjectName(S("SpinCorrAno"));
    SpinCorrAno->setRange(1990, QDate::currentDate().year() + 1);
    SpinCorrAno->setValue(QDate::currentDate().year());
    SpinCorrAno->setMaximumWidth(90);
    EdCorrMesAno = campoMesAno(colunas, sessao().MesAno);
    EdCorrMesAno->setObjectName(S("EdCorrMesAno"));
    EdCorrCodigo = new QLineEdit(colunas);
    EdCorrCodigo->setObjectName(S("EdCorrCodigo"));
    EdCorrCodigo->setMaxLength(3);
    EdCorrCodigo->setMaximumWidth(50);
    EdCorrCnpj = new QLineEdit(colunas);
    EdCorrCnpj->setObjectName(S("EdCorrCnpj"));
    EdCorrCnpj->setMaxLength(14);
    EdCorrCnpj->setMaximumWidth(130);
    auto *constantes = new QHBoxLayout;
    constantes->addWidget(new QLabel(S("Funcionário"), colunas));
    constantes->addWidget(EdCorrFuncionario);
    constantes->addWidget(new QLabel(S("Ano"), colunas));
    constantes->addWidget(SpinCorrAno);
    constantes->addWidget(new QLabel(S("Mês"), colunas));
    constantes->addWidget(EdCorrMesAno);
    constantes->addWidget(new QLabel(S("Item"), colunas));
    constantes->addWidget(EdCorrCodigo);
    constantes->addWidget(new QLabel(S("CNPJ Sindicato"), colunas));
    constantes->addWidget(EdCorrCnpj);
    constantes->addStretch(1);
    lcol->addLayout(constantes, 0, 0, 1, 4);
    int naGrade = 0;
    for (const DescricaoCorrecao &d : CorrecoesColunas()) {
        QPushButton *b = botaoNomeado(colunas, d.botao, S(d.legenda));
        QStringList pede;
        if (d.pede & PedeFuncionario)
            pede << S("o funcionário");
        if (d.pede & PedeAno)
            pede << S("o ano");
        if (d.pede & PedeMes)
            pede << S("o mês");
        if (d.pede & PedeCodigo)
            pede << S("o item");
        if (d.pede & PedeCnpj)
            pede << S("o CNPJ do sindicato");
        if (d.correcao == CorrecaoColuna::SindicatoFixos)
            pede << S("o funcionário (só os de código acima dele; vazio: todos)");
        if (!pede.isEmpty())
            b->setToolTip(S("Usa %1 informado acima.").arg(pede.join(S(" e "))));
        BotoesCorrecao << b;
        if (d.correcao == CorrecaoColuna::NomesAnonimos)
            continue;  // shown on the tab "SPDATA"
        lcol->addWidget(b, 1 + naGrade / 4, naGrade % 4);
        ++naGrade;
    }

    LbDiversas = new QLabel(TabDiversas);
    LbDiversas->setObjectName(S("LbDiversas"));
    LbDiversas->setWordWrap(true);
    l->addWidget(new QLabel(S("Rotinas de suporte sobre a empresa atual. Cada uma pergunta antes de gravar e grava tudo ou nada."),
                            TabDiversas));
    l->addWidget(refazer);
    l->addWidget(limpar);
    l->addWidget(comparar);
    l->addWidget(colunas);
    l->addWidget(LbDiversas);
    l->addStretch();

    guarded([this] {
        if (!m_conexao)
            return;
        for (const db::Row &r : m_conexao->execute(S("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? ORDER BY CODIGO"),
                                                   {sessao().CodEmpresa})
                                    .rows)
            CBSetorMudar->addItem(r[0].toString().trimmed() + S("-") + r[1].toString().trimmed(), r[0].toString().trimmed());
    });

    const bool suporte = sessao().NivelUsuario == NivelSuporte;
    QList<QPushButton *> botoes{BitBtn7, BitBtn14, BitBtn17, BitBtn32, BitBtn41, BitBtn93, BitBtn27, BitBtn49, BitBtn104, BitBtn29, BitBtn10};
    botoes << BotoesCorrecao;
    for (QPushButton *b : botoes)
        b->setEnabled(suporte);
    if (!suporte)
        LbDiversas->setText(S("Somente o nível de suporte executa estas rotinas."));

    auto liga = [this](QPushButton *b, void (TFR_Rotinas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn7, &TFR_Rotinas::BitBtn7Click);
    liga(BitBtn14, &TFR_Rotinas::BitBtn14Click);
    liga(BitBtn17, &TFR_Rotinas::BitBtn17Click);
    liga(BitBtn32, &TFR_Rotinas::BitBtn32Click);
    liga(BitBtn41, &TFR_Rotinas::BitBtn41Click);
    liga(BitBtn93, &TFR_Rotinas::BitBtn93Click);
    liga(BitBtn27, &TFR_Rotinas::BitBtn27Click);
    liga(BitBtn49, &TFR_Rotinas::BitBtn49Click);
    liga(BitBtn104, &TFR_Rotinas::BitBtn104Click);
    liga(BitBtn29, &TFR_Rotinas::BitBtn29Click);
    liga(BitBtn10, &TFR_Rotinas::BitBtn10Click);
    liga(BitBtn144, &TFR_Rotinas::BitBtn144Click);
    for (int i = 0; i < BotoesCorrecao.size(); ++i)
        connect(BotoesCorrecao[i], &QPushButton::clicked, this, [this, i] { guarded([this, i] { CorrigeColunaClick(i); }); });
}

void TFR_Rotinas::executaPasse(const QString &nome, const QString &tabela,
                               const std::function<ResultadoLancamento(const PerguntaPasse &)> &passe)
{
    if (sessao().NivelUsuario != NivelSuporte) {
        ShowMessage(S("Somente o nível de suporte executa estas rotinas."));
        return;
    }
    const PerguntaPasse pergunta = [nome](const QString &texto) { return prompter().confirm(texto, nome); };
    detalheAuditoria.clear();
    try {
        const ResultadoLancamento r = passe(pergunta);
        QString texto = r.mensagem();
        texto.replace(S("Lançamento concluído."), nome + S(": concluído."));
        LbDiversas->setText(texto);
        if (DMDados && !(r.incluidas.empty() && r.alteradas.empty() && r.excluidas.empty())) {
            QString registro = S("Rotina: %1\r\nUsuário: %2\r\n%3")
                                   .arg(nome, sessao().NomeUsuario, texto.replace(QLatin1Char('\n'), S("\r\n")));
            if (!detalheAuditoria.isEmpty())
                registro += S("\r\n") + detalheAuditoria.join(S("\r\n"));
            DMDados->GravaRegistrosLog({RegistroLog{tabela, 0, LogAlteracao, registro}});
        }
        detalheAuditoria.clear();
        ShowMessage(LbDiversas->text());
    } catch (const RecusaLancamento &e) {
        LbDiversas->setText(e.texto());
        ShowMessage(e.texto());
    }
}

void TFR_Rotinas::BitBtn14Click()
{
    executaPasse(S("Gravar Extra Geral"), S("EXTGERAL"),
                 [this](const PerguntaPasse &p) { return GravaExtraGeral(*m_conexao, sessao().CodEmpresa, p); });
}

void TFR_Rotinas::BitBtn17Click()
{
    const int ano = SpinEdit1->value();
    executaPasse(S("Grava Zuzaz Geral/Zuzaz Mes"), S("FOLMES"),
                 [this, ano](const PerguntaPasse &p) { return CopiaHistoricoParaMes(*m_conexao, sessao().CodEmpresa, ano, p); });
}

void TFR_Rotinas::BitBtn32Click()
{
    executaPasse(S("Criar Formulas"), S("FORMULAS"),
                 [this](const PerguntaPasse &p) { return CriaFormulasFixas(*m_conexao, sessao().CodEmpresa, p); });
}

void TFR_Rotinas::BitBtn41Click()
{
    executaPasse(S("Gerar Tab  Férias"), S("FERIAS_TABELA"),
                 [this](const PerguntaPasse &p) { return GeraTabelaFerias(*m_conexao, p); });
}

void TFR_Rotinas::BitBtn93Click()
{
    executaPasse(S("Geral Hist Sal Inicial"), S("FUNCIONARIOS_SAL"),
                 [this](const PerguntaPasse &p) { return HistoricoSalarialInicial(*m_conexao, sessao().CodEmpresa, p); });
}

void TFR_Rotinas::BitBtn7Click()
{
    ParametrosAbono par;
    par.mesAno = mesAnoDoCampo(EdAbonoMes);
    par.setorDe = EdAbonoSetorDe->text().trimmed();
    par.setorAte = EdAbonoSetorAte->text().trimmed();
    par.codAbono = EdAbonoCodigo->text().trimmed();
    par.codDesconto = EdAbonoDesconto->text().trimmed();
    if (par.mesAno.size() != 6 || par.setorAte.isEmpty() || par.codAbono.size() != 3 || par.codDesconto.size() != 3) {
        ShowMessage(S("Informe o mês (mm/aaaa), os setores, o código do abono e o código do desconto."));
        return;
    }
    executaPasse(S("Dif Abono"), S("RDEMES"),
                 [this, par](const PerguntaPasse &p) { return DiferencaAbono(*m_conexao, sessao().CodEmpresa, par, p); });
}

void TFR_Rotinas::BitBtn27Click()
{
    executaPasse(S("Compara RDEGERAL/FOLGERAL"), S("RDEGERAL"),
                 [this](const PerguntaPasse &p) { return ExcluiItensSemCabecalho(*m_conexao, sessao().CodEmpresa, p, &detalheAuditoria); });
}

void TFR_Rotinas::BitBtn49Click()
{
    bool ok = false;
    const int destino = EdEmpDestino->text().trimmed().toInt(&ok);
    const QString setor = CBSetorMudar->currentData().toString();
    if (!ok || destino <= 0 || setor.isEmpty()) {
        ShowMessage(S("Escolha o setor e informe a empresa para onde os funcionários vão."));
        return;
    }
    executaPasse(S("Mudar Empresa"), S("FUNCIONARIOS"), [this, destino, setor](const PerguntaPasse &p) {
        return MudaEmpresa(*m_conexao, sessao().CodEmpresa, destino, setor, p);
    });
}

void TFR_Rotinas::BitBtn104Click()
{
    if (sessao().NivelUsuario != NivelSuporte) {
        ShowMessage(S("Somente o nível de suporte executa estas rotinas."));
        return;
    }
    const QString arquivo = QDir::current().filePath(S("DIFINSSIR.TXT"));
    try {
        const int n = ComparaInssIrrf(*m_conexao, sessao().CodEmpresa, sessao().MesAno, arquivo);
        LbDiversas->setText(S("Compara INSS IR: %1 funcionários gravados em %2.").arg(n).arg(QDir::toNativeSeparators(arquivo)));
    } catch (const RecusaLancamento &e) {
        LbDiversas->setText(e.texto());
    }
    ShowMessage(LbDiversas->text());
}

void TFR_Rotinas::BitBtn29Click()
{
    const QString coluna = CBColuna->currentText();
    executaPasse(S("Compara"), S("COMPARA"), [this, coluna](const PerguntaPasse &p) {
        return ComparaLiquido(*m_conexao, sessao().CodEmpresa, sessao().MesAno, coluna, p);
    });
}

void TFR_Rotinas::BitBtn10Click()
{
    executaPasse(S("Relatório"), S("RESUMO_EXTRAS"),
                 [this](const PerguntaPasse &p) { return ResumoExtras(*m_conexao, sessao().CodEmpresa, p); });
}

// The comparison slip of the month being calculated (only reads: any level may print it).
void TFR_Rotinas::BitBtn144Click()
{
    const QString mes = sessao().MesAno;
    runAction(S("TFR_PrintCC_Compara"), this,
              {{S("MesAno"), mes},
               {S("MATFUN"), SpinEdit144->value()},
               {S("Referencia"), S("Mês/Ano...: ") + mes.left(2) + QLatin1Char('/') + mes.mid(2, 4)}});
}

void TFR_Rotinas::CorrigeColunaClick(int indice)
{
    const DescricaoCorrecao d = CorrecoesColunas().at(indice);
    QString aviso;
    ConstantesCorrecao k;
    k.mesAno = (d.pede & PedeMes) ? mesAnoDoCampo(EdCorrMesAno) : sessao().MesAno;
    k.tabSalarios = sessao().NumTabSalarios;
    k.funcionario = EdCorrFuncionario->text().trimmed().toInt();
    k.ano = SpinCorrAno->value();
    k.codigo = EdCorrCodigo->text().trimmed();
    k.cnpj = EdCorrCnpj->text().trimmed();
    executaPasse(S(d.legenda), S("ROTINAS"), [this, d, k, &aviso](const PerguntaPasse &p) {
        const ResultadoCorrecao r = CorrigeColuna(*m_conexao, d.correcao, sessao().CodEmpresa, k, p);
        aviso = r.aviso;
        return r.linhas;
    });
    if (!aviso.isEmpty())
        ShowMessage(aviso);
}

} // namespace zuzaz
