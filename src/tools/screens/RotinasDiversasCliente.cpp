// The console's "Diversas" tab, group "Ajustes de clientes": column fixes that once served a
// single client, whose values (years, unions, item codes) the clerk now types here. Support
// level only; each asks before writing and writes all or nothing.
#include "Rotinas.h"
#include "TelasTools.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/ImportaOutroSistema.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/CampoMesAno.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/CorrecoesCliente.h"
#include "tools/Suporte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

QGroupBox *TFR_Rotinas::montaCorrecoesCliente()
{
    auto *g = new QGroupBox(S("Ajustes de clientes"), TabDiversas);
    g->setObjectName(S("GBAjustesClientes"));
    BitBtn82 = botaoNomeado(g, "BitBtn82", S("Atz Campo Salario]"));
    BitBtn82->setToolTip(S("Grava cada funcionário ativo pela regra do cadastro (salário do nível, fixos e total)."));
    BitBtn111 = botaoNomeado(g, "BitBtn111", S("Atz Salarios"));
    BitBtn111->setToolTip(S("Salário do nível, fixos e total dos funcionários de salário por nível (tipo 1)."));
    BitBtn103 = botaoNomeado(g, "BitBtn103", S("SEFIP"));
    BitBtn103->setToolTip(S("Copia RECFGTS dos funcionários ativos do banco de origem (IMPORTA.TXT), pelo código."));
    BitBtn115 = botaoNomeado(g, "BitBtn115", S("INSS"));
    BitBtn115->setToolTip(S("BASINSSCOMP := INSS sobre BASINSS no mês informado em \"Corrigir colunas\"."));
    BitBtn66 = botaoNomeado(g, "BitBtn66", S("dEDUZ pAR DEC"));
    BitBtn66->setToolTip(S("Base do FGTS do 13º (13AAAA) menos a da 1ª parcela (14AAAA), no ano informado em \"Corrigir colunas\"."));
    BitBtn64 = botaoNomeado(g, "BitBtn64", S("Ajustar Niv"));
    BitBtn64->setToolTip(S("DATALT dos funcionários de contrato 3 pelo ano de admissão, conforme a tabela ao lado."));
    BitBtn59 = botaoNomeado(g, "BitBtn59", S("Adc. Not."));
    BitBtn59->setToolTip(S("Troca o código do adicional noturno do mês em cálculo conforme o sindicato do funcionário."));

    GradeNiveis = new QTableWidget(4, 3, g);
    GradeNiveis->setObjectName(S("GradeNiveis"));
    GradeNiveis->setHorizontalHeaderLabels({S("Ano admissão"), S("Ano destino"), S("Destino antes de 31/07")});
    GradeNiveis->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GradeNiveis->setToolTip(S("Um ano de admissão por linha. Com \"Destino antes de 31/07\" preenchido, os admitidos antes de 31/07 "
                              "vão para esse ano, os admitidos depois para o \"Ano destino\" e os admitidos em 31/07 ficam como "
                              "estão."));
    GradeNiveis->verticalHeader()->setDefaultSectionSize(22);
    GradeNiveis->setFixedHeight(22 * 4 + GradeNiveis->horizontalHeader()->sizeHint().height() + 2 * GradeNiveis->frameWidth() + 10);

    auto campo = [g](const char *nome, int tamanho, int largura) {
        auto *e = new QLineEdit(g);
        e->setObjectName(S(nome));
        e->setMaxLength(tamanho);
        e->setMaximumWidth(largura);
        return e;
    };
    EdNotItem = campo("EdNotItem", 3, 50);
    EdNotCnpj1 = campo("EdNotCnpj1", 14, 130);
    EdNotCnpj2 = campo("EdNotCnpj2", 14, 130);
    EdNotCodigo1 = campo("EdNotCodigo1", 3, 50);
    EdNotCnpj3 = campo("EdNotCnpj3", 14, 130);
    EdNotCodigo2 = campo("EdNotCodigo2", 3, 50);
    auto *noturno = new QGridLayout;
    noturno->addWidget(new QLabel(S("Item"), g), 0, 0);
    noturno->addWidget(EdNotItem, 0, 1);
    noturno->addWidget(new QLabel(S("Sindicatos"), g), 0, 2);
    noturno->addWidget(EdNotCnpj1, 0, 3);
    noturno->addWidget(EdNotCnpj2, 0, 4);
    noturno->addWidget(new QLabel(S("Novo código"), g), 0, 5);
    noturno->addWidget(EdNotCodigo1, 0, 6);
    noturno->addWidget(new QLabel(S("Sindicato"), g), 1, 2);
    noturno->addWidget(EdNotCnpj3, 1, 3);
    noturno->addWidget(new QLabel(S("Novo código"), g), 1, 5);
    noturno->addWidget(EdNotCodigo2, 1, 6);
    noturno->setColumnStretch(7, 1);

    auto *l = new QGridLayout(g);
    auto *linha1 = new QHBoxLayout;
    for (QPushButton *b : {BitBtn82, BitBtn111, BitBtn103, BitBtn115, BitBtn66})
        linha1->addWidget(b);
    linha1->addStretch(1);
    l->addLayout(linha1, 0, 0, 1, 2);
    l->addWidget(BitBtn64, 1, 0, Qt::AlignTop);
    l->addWidget(GradeNiveis, 1, 1);
    l->addWidget(BitBtn59, 2, 0, Qt::AlignTop);
    l->addLayout(noturno, 2, 1);
    l->setColumnStretch(1, 1);

    const bool suporte = sessao().NivelUsuario == NivelSuporte;
    const std::pair<QPushButton *, void (TFR_Rotinas::*)()> botoes[] = {
        {BitBtn82, &TFR_Rotinas::BitBtn82Click},   {BitBtn111, &TFR_Rotinas::BitBtn111Click},
        {BitBtn103, &TFR_Rotinas::BitBtn103Click}, {BitBtn115, &TFR_Rotinas::BitBtn115Click},
        {BitBtn66, &TFR_Rotinas::BitBtn66Click},   {BitBtn64, &TFR_Rotinas::BitBtn64Click},
        {BitBtn59, &TFR_Rotinas::BitBtn59Click},
    };
    for (const auto &[b, f] : botoes) {
        b->setEnabled(suporte);
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    }
    return g;
}

namespace {

// Runs a fix through the console's pass runner and shows what it left alone.
template <typename Executa, typename Fix>
void correcao(Executa &&executa, const QString &nome, const QString &tabela, Fix &&fix)
{
    QString aviso;
    executa(nome, tabela, [&](const PerguntaPasse &p) {
        const ResultadoCorrecao r = fix(p);
        aviso = r.aviso;
        return r.linhas;
    });
    if (!aviso.isEmpty())
        ShowMessage(aviso);
}

} // namespace

#define EXECUTA [this](const QString &n, const QString &t, const auto &f) { executaPasse(n, t, f); }

void TFR_Rotinas::BitBtn82Click()
{
    if (!DMDados)
        return;
    correcao(EXECUTA, S("Atz Campo Salario]"), S("FUNCIONARIOS"),
             [](const PerguntaPasse &p) { return RegravaFuncionarios(*DMDados, sessao().CodEmpresa, p); });
}

void TFR_Rotinas::BitBtn111Click()
{
    if (!DMDados)
        return;
    correcao(EXECUTA, S("Atz Salarios"), S("FUNCIONARIOS"),
             [](const PerguntaPasse &p) { return AtualizaSalariosNivel(*DMDados, sessao().CodEmpresa, p); });
}

void TFR_Rotinas::BitBtn64Click()
{
    QList<QStringList> linhas;
    for (int r = 0; r < GradeNiveis->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < GradeNiveis->columnCount(); ++c)
            l << (GradeNiveis->item(r, c) ? GradeNiveis->item(r, c)->text() : QString());
        linhas << l;
    }
    correcao(EXECUTA, S("Ajustar Niv"), S("FUNCIONARIOS"), [this, linhas](const PerguntaPasse &p) {
        return AjustaNiveis(*m_conexao, sessao().CodEmpresa, LeTabelaNiveis(linhas), p);
    });
}

void TFR_Rotinas::BitBtn103Click()
{
    if (!DMDados)
        return;
    db::Database &origem = OutroSistema(*DMDados).IMP_OUT;
    if (const QString erro = ConectaBancoImportacao(origem, DMDados->TOLV, LeArquivoImportacao()); !erro.isEmpty()) {
        LbDiversas->setText(S("SEFIP: ") + erro);
        ShowMessage(LbDiversas->text());
        return;
    }
    correcao(EXECUTA, S("SEFIP"), S("FUNCIONARIOS"), [this, &origem](const PerguntaPasse &p) {
        return CopiaRecFgtsOrigem(*m_conexao, origem.connection(), sessao().CodEmpresa, p);
    });
}

void TFR_Rotinas::BitBtn59Click()
{
    ParametrosNoturno par;
    par.mesAno = sessao().MesAno;
    par.codigo = EdNotItem->text().trimmed();
    par.cnpj1 = EdNotCnpj1->text().trimmed();
    par.cnpj2 = EdNotCnpj2->text().trimmed();
    par.codigo1 = EdNotCodigo1->text().trimmed();
    par.cnpj3 = EdNotCnpj3->text().trimmed();
    par.codigo2 = EdNotCodigo2->text().trimmed();
    correcao(EXECUTA, S("Adc. Not."), S("RDEMES"),
             [this, par](const PerguntaPasse &p) { return TrocaAdicionalNoturno(*m_conexao, sessao().CodEmpresa, par, p); });
}

void TFR_Rotinas::BitBtn115Click()
{
    const QString mes = mesAnoDoCampo(EdCorrMesAno);
    correcao(EXECUTA, S("INSS"), S("FOLGERAL"), [this, mes](const PerguntaPasse &p) {
        return InssComplementar(*m_conexao, sessao().CodEmpresa, mes, sessao().NumTabParametros, p);
    });
}

void TFR_Rotinas::BitBtn66Click()
{
    const int ano = SpinCorrAno->value();
    correcao(EXECUTA, S("dEDUZ pAR DEC"), S("FOLGERAL"),
             [this, ano](const PerguntaPasse &p) { return DeduzParcelaDecimo(*m_conexao, sessao().CodEmpresa, ano, p); });
}

#undef EXECUTA

} // namespace zuzaz
