#include "RelZuzazContraChequeWeb.h"

#include "PrintCCheque.h"
#include "RelZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/TrocaMonitor.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "reports/ContraCheque.h"
#include "reports/ContraChequeWeb.h"
#include "reports/DMRelatorios.h"
#include "reports/PagamentoFolha.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

QString ContraChequeWebRelZuzaz::pastaMonitor = monitor::PastaMonitor;
monitor::Espera *ContraChequeWebRelZuzaz::esperaMonitor = nullptr;

namespace {

QString referencia(const QString &mesAno)
{
    const QString nome = DMDados ? DMDados->DescricaoMes(mesAno.left(2).toInt()).trimmed() : mesAno.left(2);
    return QString::fromUtf8(" Ref. ao Mês..: ") + nome + QLatin1Char('/') + mesAno.mid(2, 4);
}

// The list rows a run serves: employee numbers in the list's order.
QList<qint64> linhasDaLista(ClientDataSet &lista, bool soMarcados)
{
    QList<qint64> r;
    if (!lista.active())
        return r;
    for (lista.first(); !lista.eof(); lista.next())
        if (!soMarcados || lista.fieldByName(S("IMPRIM")).asString().trimmed() == QLatin1String("S"))
            r << lista.fieldByName(S("MATFUN")).asInteger();
    return r;
}

} // namespace

ContraChequeWebRelZuzaz::ContraChequeWebRelZuzaz(TFR_RelZuzaz &centro)
    : QObject(&centro)
    , m_centro(centro)
{
    setObjectName(S("ContraChequeWebRelZuzaz"));
    QWidget *pagina = centro.EMAIL;
    RadioGroup16 = new DBRadioGroup(QString::fromUtf8("Gerar Para Funcionários"), pagina);
    RadioGroup16->setObjectName(S("RadioGroup16"));
    RadioGroup16->setItems({S("Enviar Email"), S("Para Web")});
    RadioGroup16->setColumns(2);
    BitBtn39 = botaoNomeado(pagina, "BitBtn39", S("Executar"));
    PastaRede = new QLineEdit(pagina);
    PastaRede->setObjectName(S("PastaRede"));
    BitBtn10 = botaoNomeado(pagina, "BitBtn10", S("Salvar PDF"));
    BitBtn10->hide();
    BitBtn28 = botaoNomeado(pagina, "BitBtn28", S("Enviar Email"));
    Panel11 = new QLabel(QString::fromUtf8("Atenção só será gerado contracheque para funcionários com e-mail "
                                           "cadastrado no sistema"),
                         pagina);
    Panel11->setObjectName(S("Panel11"));
    Panel11->setAlignment(Qt::AlignCenter);
    Panel11->setStyleSheet(S("QLabel { background: #c00000; color: white; font-weight: bold; padding: 4px; }"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(RadioGroup16);
    topo->addWidget(BitBtn39);
    topo->addWidget(new QLabel(S("Gravar na Pasta:"), pagina));
    topo->addWidget(PastaRede, 1);
    topo->addWidget(BitBtn10);
    topo->addWidget(BitBtn28);
    if (auto *layout = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        layout->insertLayout(0, topo);
        layout->addWidget(Panel11);
    }

    DBGrid *grade = centro.DBGrid8;
    grade->addColumn(S("MATFUN"), QString::fromUtf8("Código"), 60);
    grade->addColumn(S("NOME"), S("Nome"), 280);
    grade->addColumn(S("LIQUIDO"), QString::fromUtf8("Líquido"), 90);
    grade->addColumn(S("EMAIL"), S("E-Mail"), 240);
    grade->addColumn(S("LIB_WEB"), QString::fromUtf8("Situação"), 110, false);
    grade->addColumn(S("IMPRIM"), S("Gerar"), 50);
    grade->setReadOnly(true);

    auto liga = [this](QPushButton *b, auto handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(BitBtn39, &ContraChequeWebRelZuzaz::BitBtn39Click);
    liga(BitBtn10, &ContraChequeWebRelZuzaz::BitBtn10Click);
    liga(BitBtn28, &ContraChequeWebRelZuzaz::BitBtn28Click);
}

ContraChequeWebRelZuzaz::~ContraChequeWebRelZuzaz() = default;

void ContraChequeWebRelZuzaz::BitBtn39Click()
{
    if (!DMDados)
        return;
    const QString mesAno = MesDoCentro();
    const PreparoContraChequeWeb preparo = PreparaContraChequeWeb(DMDados->TOLV.connection(), mesAno);
    if (!preparo.raiz.isEmpty())
        PastaRede->setText(preparo.pastaMes);
    if (!preparo.ok()) {
        ShowMessage(preparo.mensagem);
        return;
    }
    m_mesAno = mesAno;
    if (ClientDataSet *lista = m_centro.listaPdf()) {
        lista->close();
        if (RadioGroup16->itemIndex() >= 0) {
            lista->paramByName(S("wmes")).setAsString(mesAno);
            lista->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
            lista->open();
        }
    }
    PastaRede->setText(preparo.raiz);
    BitBtn10->show();
}

QStringList ContraChequeWebRelZuzaz::BitBtn10Click()
{
    ClientDataSet *lista = m_centro.listaPdf();
    if (!DMDados || !DMRelat || !lista || m_mesAno.isEmpty())
        return {};
    const QList<qint64> funcionarios = linhasDaLista(*lista, RadioGroup16->itemIndex() == 0);
    if (funcionarios.isEmpty())
        return {};
    db::Connection &con = DMDados->TOLV.connection();
    const auto empresa = con.execute(S("SELECT RESUMIR_DECI FROM EMPRESA WHERE CODIGO = ?"), {sessao().CodEmpresa});
    const bool resume = ResumeDecimo(empresa.rows.empty() ? 1 : empresa.rows[0][0].toLongLong(), m_mesAno);
    const QString pasta = paths::mapPath(PastaRede->text().trimmed());
    const QString ref = referencia(m_mesAno);

    ClientDataSet &fol = *DMRelat->CDS_Zuzaz;
    const QString filtroAntes = fol.filter();
    const bool filtradoAntes = fol.filtered();
    QStringList gravados;
    auto devolve = [&] {
        fol.setFilter(filtroAntes);
        fol.setFiltered(filtradoAntes);
        lista->refresh();
    };
    try {
        for (const qint64 matFun : funcionarios) {
            fol.setFilter(S("MATFUN=") + QString::number(matFun));
            fol.setFiltered(true);
            fol.first();
            if (fol.isEmpty())
                continue;  // not in the month the centre loaded
            FuncionarioWeb web;
            web.matFun = matFun;
            web.empresa = sessao().CodEmpresa;
            web.cpf = fol.fieldByName(S("CPF")).asString().trimmed();
            web.nome = fol.fieldByName(S("NOME")).asString().trimmed();
            web.admissao = fol.fieldByName(S("ADMISSAO")).asDate();
            if (lista->locate(S("MATFUN"), {matFun}))
                web.email = lista->fieldByName(S("EMAIL")).asString().trimmed();
            RegistraFuncionarioWeb(DMDados->CC_Web.connection(), web);
            const QString arquivo = CaminhoPdfContraCheque(pasta, m_mesAno, matFun);
            GravaContraChequePdf(*DMRelat, *DMDados, arquivo, ref, resume);
            AlteraFolhaAuditada(*DMDados, fol, [&arquivo](ClientDataSet &f) {
                f.fieldByName(S("LIB_WEB")).setAsString(S("0"));
                f.fieldByName(S("INF_PAGTO")).setAsString(arquivo);
                f.fieldByName(S("STATUS")).setAsInteger(9);
            });
            gravados << arquivo;
        }
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
    return gravados;
}

void ContraChequeWebRelZuzaz::BitBtn28Click()
{
    ClientDataSet *lista = m_centro.listaPdf();
    if (!DMDados || !lista || !lista->active())
        return;
    // The month of the centre's selectors, as the list was prepared for it.
    const QString mesAno = MesDoCentro();
    QList<std::pair<qint64, std::pair<QString, QString>>> envios;  // number, e-mail, PDF
    for (lista->first(); !lista->eof(); lista->next())
        if (lista->fieldByName(S("IMPRIM")).asString().trimmed() == QLatin1String("S"))
            envios.append({lista->fieldByName(S("MATFUN")).asInteger(),
                           {lista->fieldByName(S("EMAIL")).asString().trimmed(),
                            lista->fieldByName(S("INF_PAGTO")).asString().trimmed()}});
    monitor::Espera padrao;
    monitor::Espera &espera = esperaMonitor ? *esperaMonitor : padrao;
    if (!esperaMonitor)
        espera.aCadaVerificacao = [](qint64) { QApplication::processEvents(); };
    const QString pasta = monitor::pastaLocal(pastaMonitor);
    for (const auto &[matFun, dados] : envios) {
        // The subject goes to the monitor between double quotes, as its command reads it.
        if (!monitor::enviaEmail(pasta, dados.first, S("\"Contra Cheque - \""), S("'"), dados.second, espera))
            break;  // the monitor did not take the commands: the clerk was told why
        const monitor::FimEspera fim = espera.aguardaArquivo(pasta, monitor::ArquivoResposta);
        if (fim != monitor::FimEspera::Chegou) {
            ShowMessage(monitor::mensagemFimEspera(fim, monitor::ArquivoResposta));
            break;
        }
        espera.aguardaCompleto(pasta, monitor::ArquivoResposta);
        const auto resposta = monitor::leResposta(monitor::caminho(pasta, monitor::ArquivoResposta), false);
        GravaResultadoEmail(DMDados->TOLV.connection(), sessao().CodEmpresa, matFun, mesAno,
                            resposta && resposta->emailEnviado ? EmailEnviado : EmailRejeitado);
        lista->refresh();
    }
    lista->refresh();
}

} // namespace zuzaz
