#include "CreditoRescisao.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QHash>
#include <algorithm>

namespace zuzaz {

#define S QStringLiteral

QString MarcaInicialCreditoRescisao(int status)
{
    return status > 0 ? MarcaCreditoSim : MarcaCreditoNao;
}

QString AlternaMarcaCreditoRescisao(int status, const QString &marca)
{
    if (status == 0) {
        ShowMessage(TextoRescisaoNaoLiberada);
        return marca;
    }
    return marca == MarcaCreditoSim ? MarcaCreditoNao : MarcaCreditoSim;
}

std::vector<RescisaoCredito> RescisoesParaCredito(db::Connection &conexao, int empresa, const QDate &inicio,
                                                  const QDate &fim)
{
    std::vector<RescisaoCredito> r;
    const auto linhas = conexao.execute(
        S("select r.codigo, r.viares, r.status, r.liquido, f.nome, f.bcosal, r.saida from rescisoes r "
          "inner join funcionarios f on f.codigo = r.codigo and f.emp = r.empresa "
          "where r.empresa = ? and r.saida >= ? and r.saida <= ? order by f.nome, r.codigo, r.viares"),
        {empresa, inicio, fim});
    for (const auto &l : linhas.rows) {
        RescisaoCredito c;
        c.codigo = l[0].toInt();
        c.via = l[1].toInt();
        c.status = l[2].toInt();
        c.liquido = Currency::fromVariant(l[3]).value_or(Currency());
        c.marca = MarcaInicialCreditoRescisao(c.status);
        c.nome = l[4].toString().trimmed();
        c.banco = l[5].toString().trimmed();
        c.saida = l[6].toDate();
        r.push_back(c);
    }
    return r;
}

namespace {
struct Conta {
    QString nome, cpf, banco, agencia, dvAgencia, conta, dvConta;
};
} // namespace

int PreencheListaCreditoRescisoes(db::Connection &conexao, int empresa, const std::vector<RescisaoCredito> &rescisoes,
                                  ClientDataSet &lista, bool soMarcadas)
{
    lista.setFiltered(false);
    lista.emptyDataSet();
    QHash<int, Conta> contas;
    for (const auto &l : conexao
                             .execute(S("select f.codigo, f.nome, f.cpf, f.bcosal, f.agesal, f.dvagesal, f.ctasal, "
                                        "f.digcta from funcionarios f where f.emp = ? and exists (select 1 from "
                                        "rescisoes r where r.codigo = f.codigo and r.empresa = f.emp)"),
                                      {empresa})
                             .rows)
        contas.insert(l[0].toInt(), Conta{l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString(),
                                          l[5].toString(), l[6].toString(), l[7].toString()});

    struct Linha {
        int codigo;
        Currency liquido;
        Conta conta;
    };
    std::vector<Linha> linhas;
    for (const RescisaoCredito &r : rescisoes) {
        if (soMarcadas && (r.status <= 0 || r.marca != MarcaCreditoSim))
            continue;
        const auto c = contas.constFind(r.codigo);
        if (c == contas.constEnd())
            continue;
        linhas.push_back({r.codigo, r.liquido, *c});
    }
    if (soMarcadas)
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
            const QString ba = a.conta.banco.trimmed(), bb = b.conta.banco.trimmed();
            return ba != bb ? ba < bb : a.conta.nome.trimmed() < b.conta.nome.trimmed();
        });
    for (const Linha &l : linhas) {
        lista.append();
        lista.fieldByName(S("MATFUN")).setAsInteger(l.codigo);
        lista.fieldByName(S("NOME")).setAsString(l.conta.nome);
        lista.fieldByName(S("CPF")).setAsString(l.conta.cpf);
        lista.fieldByName(S("BCOSAL")).setAsString(l.conta.banco);
        lista.fieldByName(S("AGESAL")).setAsString(l.conta.agencia);
        lista.fieldByName(S("DVAGESAL")).setAsString(l.conta.dvAgencia);
        lista.fieldByName(S("CTASAL")).setAsString(l.conta.conta);
        lista.fieldByName(S("DIGCTA")).setAsString(l.conta.dvConta);
        lista.fieldByName(S("LIQUIDO")).setAsCurrency(l.liquido);
        if (Field *f = lista.findField(S("IMPRIM")))
            f->setAsString(S("S"));
        lista.post();
    }
    lista.first();
    return int(linhas.size());
}

QString TituloListaCreditoRescisoes(const QDate &inicio, const QDate &fim)
{
    return S("Rescisões Período..: ") + inicio.toString(S("dd/MM/yyyy")) + S(" a ") + fim.toString(S("dd/MM/yyyy"));
}

#undef S

} // namespace zuzaz
