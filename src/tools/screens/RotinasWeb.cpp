// The console's "Zuzaz WEB" tab: sectors, jobs, pay items, employees and confirmed months
// copied into the web pay-slip mirror, and the web employees' first passwords.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "data/TraduzErro.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/CopiaWeb.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

void TFR_Rotinas::montaWeb()
{
    TabWeb = new QWidget(PageControl1);
    TabWeb->setObjectName(S("TabWeb"));
    PageControl1->addTab(TabWeb, S("Zuzaz WEB"));

    EdBancoWeb = new QLineEdit(TabWeb);
    EdBancoWeb->setObjectName(S("EdBancoWeb"));
    EdBancoWeb->setPlaceholderText(S("servidor:caminho do banco do espelho web"));
    guarded([this] { EdBancoWeb->setText(BancoEspelhoWeb(*m_conexao)); });
    auto *gravarBanco = botaoNomeado(TabWeb, "BtWebBanco", S("Gravar"));
    connect(gravarBanco, &QPushButton::clicked, this, [this] {
        guarded([this] {
            DefineBancoEspelhoWeb(*m_conexao, EdBancoWeb->text());
            m_web.reset();
            ShowMessage(S("Banco do espelho web gravado nos parâmetros do sistema."));
        });
    });
    auto *linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(new QLabel(S("Banco do espelho web"), TabWeb));
    linhaBanco->addWidget(EdBancoWeb, 1);
    linhaBanco->addWidget(gravarBanco);

    const int empresa = sessao().CodEmpresa;
    auto *setores = botaoNomeado(TabWeb, "BtWebSetores", S("Setores"));
    connect(setores, &QPushButton::clicked, this, [this, empresa] {
        copiaWeb(S("Setores"), [this, empresa](db::Connection &web) { return CopiaSetoresWeb(*m_conexao, web, empresa); });
    });
    auto *cargos = botaoNomeado(TabWeb, "BtWebCargos", S("Cargos"));
    connect(cargos, &QPushButton::clicked, this, [this, empresa] {
        copiaWeb(S("Cargos"), [this, empresa](db::Connection &web) {
            return CopiaCargosWeb(*m_conexao, web, empresa, sessao().NumTabSalarios);
        });
    });
    auto *remDesc = botaoNomeado(TabWeb, "BtWebRemDesc", S("Rem Desc"));
    connect(remDesc, &QPushButton::clicked, this, [this, empresa] {
        copiaWeb(S("Rem Desc"), [this, empresa](db::Connection &web) { return CopiaRemDescWeb(*m_conexao, web, empresa); });
    });
    auto *funcionarios = botaoNomeado(TabWeb, "BtWebFuncionarios", S("Funcionarios"));
    connect(funcionarios, &QPushButton::clicked, this, [this, empresa] {
        copiaWeb(S("Funcionários"),
                 [this, empresa](db::Connection &web) { return CopiaFuncionariosWeb(*m_conexao, web, empresa); });
    });
    auto *senha = botaoNomeado(TabWeb, "BtWebSenha", S("Gerar Senha"));
    connect(senha, &QPushButton::clicked, this, [this, empresa] {
        copiaWeb(S("Senhas"), [empresa](db::Connection &web) {
            return GeraSenhasWeb(web, empresa, [](const QString &t) { return prompter().confirm(t, S("Gerar Senha")); });
        });
    });
    auto *cadastros = new QHBoxLayout;
    for (QPushButton *b : {setores, cargos, remDesc, funcionarios, senha})
        cadastros->addWidget(b);
    cadastros->addStretch();

    auto *grupoFolhas = new QGroupBox(S("Importar Folhas"), TabWeb);
    grupoFolhas->setObjectName(S("GBWebFolhas"));
    CBMesWeb = new QComboBox(grupoFolhas);
    CBMesWeb->setObjectName(S("CBMesWeb"));
    CBMesWeb->addItems({S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"), S("Ago"), S("Set"),
                        S("Out"), S("Nov"), S("Dez"), S("13-I"), S("13-II")});
    CBMesWeb->setCurrentIndex(QDate::currentDate().month() - 1);
    SpinAnoWeb = new QSpinBox(grupoFolhas);
    SpinAnoWeb->setObjectName(S("SpinAnoWeb"));
    SpinAnoWeb->setRange(1997, QDate::currentDate().year() + 1);
    SpinAnoWeb->setValue(QDate::currentDate().year());
    auto *importar = botaoNomeado(grupoFolhas, "BtWebImportar", S("Importar"));
    connect(importar, &QPushButton::clicked, this, [this, empresa] {
        const QString mesAno = MesAnoEscolhaWeb(CBMesWeb->currentIndex(), SpinAnoWeb->value());
        copiaWeb(S("Folhas conferidas de ") + CBMesWeb->currentText() + S("/") + QString::number(SpinAnoWeb->value()),
                 [this, empresa, mesAno](db::Connection &web) { return ImportaFolhasWeb(*m_conexao, web, empresa, mesAno); });
    });
    auto *folhas = new QHBoxLayout(grupoFolhas);
    folhas->addWidget(new QLabel(S("Mês"), grupoFolhas));
    folhas->addWidget(CBMesWeb);
    folhas->addWidget(new QLabel(S("Ano"), grupoFolhas));
    folhas->addWidget(SpinAnoWeb);
    folhas->addWidget(importar);
    folhas->addStretch();

    MemoWeb = new QPlainTextEdit(TabWeb);
    MemoWeb->setObjectName(S("MemoWeb"));
    MemoWeb->setReadOnly(true);

    auto *l = new QVBoxLayout(TabWeb);
    l->addLayout(linhaBanco);
    l->addWidget(new QLabel(S("Cada cópia só acrescenta o que o espelho ainda não tem; uma segunda vez não acrescenta nada."),
                            TabWeb));
    l->addLayout(cadastros);
    l->addWidget(grupoFolhas);
    l->addWidget(MemoWeb, 1);
}

db::Connection *TFR_Rotinas::abreEspelhoWeb()
{
    if (m_web)
        return m_web.get();
    const QString banco = EdBancoWeb->text().trimmed();
    if (banco.isEmpty()) {
        ShowMessage(S("Informe o banco do espelho web (servidor:caminho) e clique em \"Gravar\"."));
        return nullptr;
    }
    auto c = std::make_unique<db::Connection>();
    db::ConnectionParams p = m_conexao->params();
    p.database = banco;
    try {
        c->open(p);
        PreparaEspelhoWeb(*c);
    } catch (const std::exception &e) {
        ShowMessage(S("Não foi possível abrir o banco do espelho web \"%1\": %2").arg(banco, TraduzMensagemErro(e)));
        return nullptr;
    }
    m_web = std::move(c);
    return m_web.get();
}

void TFR_Rotinas::copiaWeb(const QString &oque, const std::function<CopiaWeb(db::Connection &)> &copia)
{
    db::Connection *web = abreEspelhoWeb();
    if (!web)
        return;
    guarded([&] {
        const CopiaWeb r = copia(*web);
        const QString texto = r.resumo(oque);
        MemoWeb->appendPlainText(texto);
        ShowMessage(texto);
    });
}

} // namespace zuzaz
