#include "PrintDecVT.h"

#include "banking/ValeTransporte.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "reports/FolhasPagamento.h"

namespace zuzaz {

const char *const OpcaoSimVT =
    "OPTO pela utilização do Vale-Transporte para o meu deslocamento residência-trabalho e vice-versa, nos "
    "termos da Lei nº 7.418/1985, e autorizo o desconto mensal de até 6% (seis por cento) do meu salário "
    "básico para o custeio do benefício.";
const char *const OpcaoNaoVT =
    "NÃO OPTO pela utilização do Vale-Transporte, por não necessitar dele para o meu deslocamento "
    "residência-trabalho e vice-versa.";
const char *const CompromissoVT =
    "Declaro que as informações acima são verdadeiras, comprometo-me a utilizar os vales recebidos "
    "exclusivamente no meu efetivo deslocamento residência-trabalho e vice-versa e a atualizar estas "
    "informações sempre que houver alteração do meu endereço ou dos meios de transporte utilizados, ciente "
    "de que a declaração falsa ou o uso indevido do Vale-Transporte constituem falta grave.";

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

QString comBarra(const QString &a, const QString &b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.isEmpty() || y.isEmpty())
        return x + y;
    return x + QStringLiteral(" / ") + y;
}

} // namespace

TFR_PrintDecVT::TFR_PrintDecVT(ClientDataSet *funcionarios, db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    using namespace report::forma;
    setObjectName(QStringLiteral("FR_PrintDecVT"));

    Empresa_CDS = new ClientDataSet(QStringLiteral("Empresa_CDS"), this);
    Empresa_CDS->setConnection(&conexao);
    Empresa_CDS->setCommandText(QStringLiteral("SELECT * FROM EMPRESA"));

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(S("Declaração de Vale-Transporte"));
    RLReport1->setPageSetup(PageSetup::a4());
    RLReport1->setDataSource(funcionarios);
    ReportSource *func = RLReport1->source(funcionarios);
    ReportSource *emp = RLReport1->source(Empresa_CDS);

    // Taller than half a page: every declaration on a page of its own.
    RLBand1 = RLReport1->addBand(btDetail, 262, QStringLiteral("RLBand1"));
    RLBand1->setFont(QStringLiteral("Arial"), 10);
    RLBand1->addDBImage(QStringLiteral("RLDBImage1"), {0, 0, 32, 22}, emp, QStringLiteral("LOGO"));
    poe(RLBand1, func, {
        texto("RLLabel1", {35, 3, 120, 9}, "DECLARAÇÃO DE VALE-TRANSPORTE", Centro, 15, true),
        texto("RLLabel2", {35, 13, 120, 6}, "Lei nº 7.418, de 16 de dezembro de 1985", Centro, 9),
        linha("RLDraw1", 0, 26, 190),

        texto("RLLabel3", {0, 29, 60, 5}, "EMPREGADOR", Esq, 9, true),
        texto("RLLabel4", {0, 35, 27, 5}, "Razão Social:"),
        texto("RLEmpNome", {28, 35, 94, 5}, "", Esq, 0, true),
        texto("RLLabel5", {124, 35, 16, 5}, "CNPJ:"),
        texto("RLEmpCnpj", {141, 35, 49, 5}, ""),
        texto("RLLabel6", {0, 41, 27, 5}, "Endereço:"),
        texto("RLEmpEndereco", {28, 41, 162, 5}, ""),
        texto("RLLabel7", {0, 47, 27, 5}, "Cidade/UF:"),
        texto("RLEmpCidade", {28, 47, 162, 5}, ""),
        linha("RLDraw2", 0, 54, 190),

        texto("RLLabel8", {0, 57, 60, 5}, "EMPREGADO", Esq, 9, true),
        texto("RLLabel9", {0, 63, 27, 5}, "Nome:"),
        campo("RLDBText1", {28, 63, 94, 5}, "NOME", Esq, 0, true),
        texto("RLLabel10", {124, 63, 16, 5}, "Código:"),
        campo("RLDBText2", {141, 63, 49, 5}, "CODIGO"),
        texto("RLLabel11", {0, 69, 27, 5}, "CPF:"),
        texto("RLFuncCpf", {28, 69, 94, 5}, ""),
        texto("RLLabel12", {124, 69, 16, 5}, "CTPS:"),
        texto("RLFuncCtps", {141, 69, 49, 5}, ""),
        texto("RLLabel13", {0, 75, 27, 5}, "Endereço:"),
        campo("RLDBText3", {28, 75, 94, 5}, "ENDERECO"),
        texto("RLLabel14", {124, 75, 16, 5}, "Nº:"),
        campo("RLDBText4", {141, 75, 49, 5}, "NUMERO"),
        texto("RLLabel15", {0, 81, 27, 5}, "Bairro:"),
        campo("RLDBText5", {28, 81, 94, 5}, "BAIRRO"),
        texto("RLLabel16", {124, 81, 16, 5}, "CEP:"),
        texto("RLFuncCep", {141, 81, 49, 5}, ""),
        texto("RLLabel17", {0, 87, 27, 5}, "Cidade/UF:"),
        texto("RLFuncCidade", {28, 87, 162, 5}, ""),
        linha("RLDraw3", 0, 94, 190),

        texto("RLLabel18", {0, 97, 120, 5}, "OPÇÃO PELO VALE-TRANSPORTE", Esq, 9, true),
        texto("RLLabel19", {0, 104, 10, 5}, "(    )"),
        texto("RLLabel20", {11, 104, 179, 15}, OpcaoSimVT),
        texto("RLLabel21", {0, 121, 10, 5}, "(    )"),
        texto("RLLabel22", {11, 121, 179, 10}, OpcaoNaoVT),
        linha("RLDraw4", 0, 133, 190),

        texto("RLLabel23", {0, 136, 190, 5}, "MEIOS DE TRANSPORTE UTILIZADOS (preencher em caso de opção)", Esq, 9,
              true),
        caixa("RLDraw5", {0, 142, 190, 6.0 * (LinhasConducao + 1)}),
        texto("RLLabel24", {1, 142.5, 46, 5}, "Percurso", Esq, 9, true),
        texto("RLLabel25", {48, 142.5, 90, 5}, "Linha / Condução", Esq, 9, true),
        texto("RLLabel26", {139, 142.5, 22, 5}, "Vales por Dia", Dir, 9, true),
        texto("RLLabel27", {162, 142.5, 27, 5}, "Valor Unitário", Dir, 9, true),
    });
    const double fimTabela = 142 + 6.0 * (LinhasConducao + 1);
    for (int i = 0; i < LinhasConducao; ++i) {
        const double y = 148 + 6.0 * i;
        const QString n = QString::number(i + 1);
        RLBand1->addHLine(QStringLiteral("RLLinhaCond") + n, 0, y, 190);
        RLBand1->addLabel(QStringLiteral("RLPercurso") + n, {1, y + 0.5, 46, 5}, QString());
        RLBand1->addLabel(QStringLiteral("RLConducao") + n, {48, y + 0.5, 90, 5}, QString());
        RLBand1->addLabel(QStringLiteral("RLValesDia") + n, {139, y + 0.5, 22, 5}, QString(), Qt::AlignRight | Qt::AlignVCenter);
        RLBand1->addLabel(QStringLiteral("RLTarifa") + n, {162, y + 0.5, 27, 5}, QString(), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const double x : {47.5, 138.5, 161.5})
        RLBand1->addVLine(QStringLiteral("RLColuna") + QString::number(int(x)), x, 142, fimTabela - 142);

    poe(RLBand1, func, {
        texto("RLLabel28", {0, fimTabela + 6, 190, 22}, CompromissoVT),
        texto("RLCidadeData", {0, fimTabela + 38, 190, 6}, "", Centro),
        linha("RLDraw6", 50, fimTabela + 68, 90),
        texto("RLLabel29", {50, fimTabela + 69, 90, 5}, "Assinatura do Empregado", Centro),
    });
    for (const char *nome : {"RLLabel20", "RLLabel22", "RLLabel28"}) {
        Label *l = elemento<Label>(RLBand1, QString::fromLatin1(nome));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    }

    // The employee's company and his transport lines, read as his page prints.
    db::Connection *con = &conexao;
    RLBand1->setBeforePrint([this, func, con](Band *banda, bool &) {
        auto rotulo = [banda](const QString &nome, const QString &texto) {
            elemento<Label>(banda, nome)->setCaption(texto);
        };
        auto f = [func](const char *campo) { return func->value(QString::fromLatin1(campo)).toString().trimmed(); };
        const int empresa = func->value(QStringLiteral("EMP")).toInt();
        const int matFun = func->value(QStringLiteral("CODIGO")).toInt();

        if (!Empresa_CDS->active())
            Empresa_CDS->open();
        const bool achou = Empresa_CDS->locate(QStringLiteral("CODIGO"), {empresa});
        auto e = [this, achou](const char *campo) {
            return achou ? Empresa_CDS->fieldByName(QString::fromLatin1(campo)).asString().trimmed() : QString();
        };
        rotulo(QStringLiteral("RLEmpNome"), e("RSOCIAL").isEmpty() ? e("NOME") : e("RSOCIAL"));
        rotulo(QStringLiteral("RLEmpCnpj"), TextoComMascara(e("CNPJ"), "99.999.999/9999-99"));
        rotulo(QStringLiteral("RLEmpEndereco"), EnderecoEmpregadorVT(e("ENDERECO"), e("NUMERO"), e("BAIRRO")));
        rotulo(QStringLiteral("RLEmpCidade"), comBarra(e("CIDADE"), e("UF")));

        rotulo(QStringLiteral("RLFuncCpf"), TextoComMascara(f("CPF"), "999.999.999-99"));
        rotulo(QStringLiteral("RLFuncCtps"), CtpsSerieVT(f("CTPS"), f("SERIE")));
        rotulo(QStringLiteral("RLFuncCep"), TextoComMascara(f("NUMCEP"), "99999-999"));
        rotulo(QStringLiteral("RLFuncCidade"), comBarra(f("NOMCID"), f("UF")));

        const std::vector<ConducaoDeclaracaoVT> linhas = ConducoesDeclaracaoVT(*con, empresa, matFun);
        for (int i = 0; i < LinhasConducao; ++i) {
            const QString n = QString::number(i + 1);
            const bool tem = size_t(i) < linhas.size();
            const ConducaoDeclaracaoVT l = tem ? linhas[size_t(i)] : ConducaoDeclaracaoVT{};
            rotulo(QStringLiteral("RLPercurso") + n, l.percurso);
            rotulo(QStringLiteral("RLConducao") + n, l.conducao);
            rotulo(QStringLiteral("RLValesDia") + n, tem && l.valesDia > 0 ? QString::number(l.valesDia) : QString());
            rotulo(QStringLiteral("RLTarifa") + n, tem && !l.tarifa.isZero() ? l.tarifa.toBrazilian(2) : QString());
        }
        const QString cidade = e("CIDADE");
        rotulo(QStringLiteral("RLCidadeData"),
               (cidade.isEmpty() ? QString() : cidade + QStringLiteral(", ")) +
                   QStringLiteral("______ de ___________________________ de _____________"));
    });
}

} // namespace zuzaz
