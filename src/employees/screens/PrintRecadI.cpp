#include "PrintRecadI.h"

#include "ImpressoFuncionario.h"

#include "employees/Recadastro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintRecadI::TFR_PrintRecadI(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintRecadI"));
    Funcionario_CDS = consultaFuncionario(this, conexao);
    Empresa_CDS = consultaEmpresa(this, conexao);
    RLReport1 = novoRelatorio(this, QStringLiteral("TOLV - Recadastro I"), Funcionario_CDS, 10);
    ReportSource *emp = RLReport1->source(Empresa_CDS);

    // one page: taller than half of it
    m_corpo = RLReport1->addBand(btDetail, 250, QStringLiteral("RLBand1"));
    m_corpo->addDBImage(QStringLiteral("RLDBImage1"), {0, 0, 28, 20}, emp, QStringLiteral("LOGO"));
    poe(m_corpo, emp, {
        campo("RLDBText1", {32, 2, 158, 7}, "NOME", Esq, 12, true),
        texto("RLLabel1", {32, 10, 20, 5}, "CNPJ:"),
        texto("RLCnpj", {52, 10, 80, 5}, ""),
        linha("RLDraw1", 0, 24, 190),
        texto("RLLabel2", {0, 34, 190, 8}, "Declaração de não acumulação de cargos", Centro, 14, true),
        texto("RLParagrafo1", {0, 52, 190, 34}, ""),
        texto("RLParagrafo2", {0, 90, 190, 34}, ""),
        texto("RLParagrafo3", {0, 128, 190, 16}, ""),
        texto("RLLocalData", {0, 160, 190, 6}, "", Centro),
        linha("RLDraw2", 45, 195, 100),
        texto("RLLabel3", {45, 196, 100, 5}, "Assinatura do Funcionário", Centro),
        linha("RLDraw3", 0, 236, 190),
        texto("RLEnderecoEmpregador", {0, 237, 190, 10}, "", Centro, 8),
    });
    for (const char *nome : {"RLParagrafo1", "RLParagrafo2", "RLParagrafo3", "RLEnderecoEmpregador"}) {
        Label *l = elemento<Label>(m_corpo, QString::fromLatin1(nome));
        l->setWordWrap(true);
        l->setAlignment(QString::fromLatin1(nome) == QLatin1String("RLEnderecoEmpregador")
                            ? Qt::AlignHCenter | Qt::AlignTop
                            : Qt::AlignJustify | Qt::AlignTop);
    }
    elemento<Label>(m_corpo, QStringLiteral("RLParagrafo2"))->setCaption(ParagrafoProventosRecadastro());
    elemento<Label>(m_corpo, QStringLiteral("RLParagrafo3"))->setCaption(ParagrafoFalsidadeRecadastro());
}

bool TFR_PrintRecadI::abre(int empresa, int matfun)
{
    if (!abreFuncionario(*Funcionario_CDS, *Empresa_CDS, empresa, matfun))
        return false;
    auto f = [this](const char *c) { return Funcionario_CDS->fieldByName(QString::fromLatin1(c)).asString(); };
    auto e = [this](const char *c) { return Empresa_CDS->fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
    auto poeTexto = [this](const char *nome, const QString &t) {
        elemento<Label>(m_corpo, QString::fromLatin1(nome))->setCaption(t);
    };
    DadosDeclaracaoRecadastro d;
    d.nome = f("NOME");
    d.rg = f("RG");
    d.cpf = f("CPF");
    d.codigo = matfun;
    d.endereco = f("ENDERECO");
    d.numero = f("NUMERO");
    d.bairro = f("BAIRRO");
    d.cep = f("NUMCEP");
    poeTexto("RLParagrafo1", ParagrafoIdentificacaoRecadastro(d));
    const QString cnpj = e("CNPJ");
    poeTexto("RLCnpj", cnpj.size() == 14 ? cnpj.left(2) + QLatin1Char('.') + cnpj.mid(2, 3) + QLatin1Char('.') +
                                              cnpj.mid(5, 3) + QLatin1Char('/') + cnpj.mid(8, 4) + QLatin1Char('-') +
                                              cnpj.mid(12, 2)
                                        : cnpj);
    const QString cidade = e("CIDADE");
    poeTexto("RLLocalData", (cidade.isEmpty() ? QString() : cidade + QStringLiteral(", ")) +
                                QStringLiteral("______ de ___________________________ de _________."));
    poeTexto("RLEnderecoEmpregador", EnderecoEmpregadorRecadastro(e("ENDERECO"), e("NUMERO"), e("BAIRRO"), e("NUMCEP"),
                                                                  cidade, e("UF"), e("FONE")));
    return true;
}

} // namespace zuzaz
