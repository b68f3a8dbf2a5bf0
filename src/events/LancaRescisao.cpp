#include "LancaRescisao.h"

#include "Rescisao.h"
#include "data/RotinasDialogos.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

#define S QStringLiteral

static Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QString CodigoHistoricoRescisao(const QString &codRde)
{
    const QString c = codRde.trimmed();
    return c == S("001") || c == S("002") ? S("101") : c;
}

QString MesAnoLancamento(int mes, int ano)
{
    if (mes < 1 || mes > 12 || ano < 1900 || ano > 9999)
        return {};
    return QString::number(mes).rightJustified(2, QLatin1Char('0')) + QString::number(ano);
}

bool LancaItemRescisaoHistorico(db::Connection &conexao, const ChaveRescisao &chave, const QString &codRde,
                                int tipoLan, int mes, int ano)
{
    const QString mesAno = MesAnoLancamento(mes, ano);
    if (mesAno.isEmpty()) {
        ShowMessage(S("Mês/ano inválido para gravar no histórico"));
        return false;
    }
    if (!ConfirmaSimNao(TextoConfirmaGravacao, S("Rescisões")))
        return false;

    db::TransactionScope transacao(conexao);
    const auto func = conexao.execute(
        S("select nome, setor, codcon, funcao from funcionarios where codigo = ? and emp = ?"),
        {chave.codigo, chave.empresa});
    if (func.rows.empty()) {
        ShowMessage(TextoFuncionarioNaoLocalizado);
        return false;
    }
    const auto &f = func.rows.front();
    const QString nome = S("%1 - %2").arg(chave.codigo).arg(f[0].toString().trimmed());
    // Read under the transaction: an item posted by another station is no longer here.
    const auto item = conexao.execute(
        S("select quant, valor from rderes where codigo = ? and empresa = ? and viares = ? and codrde = ? "
          "and tipolan = ?"),
        {chave.codigo, chave.empresa, chave.via, codRde, tipoLan});
    if (item.rows.empty()) {
        ShowMessage(S("O item %1 não está mais na rescisão de %2: já foi gravado no histórico ou excluído")
                        .arg(codRde.trimmed(), nome));
        return false;
    }
    const Currency quant = moeda(item.rows.front()[0]);
    const Currency valor = moeda(item.rows.front()[1]);
    const QString codigo = CodigoHistoricoRescisao(codRde);

    if (conexao.execute(S("select matfun from folgeral where matfun = ? and empresa = ? and mesano = ?"),
                        {chave.codigo, chave.empresa, mesAno})
            .rows.empty())
        conexao.execute(S("insert into folgeral (matfun, mesano, empresa, codset, codcon, funcao, lote, status) "
                          "values (?, ?, ?, ?, ?, ?, ?, 2)"),
                        {chave.codigo, mesAno, chave.empresa, f[1], f[2], f[3], mes});

    const auto existente = conexao.execute(
        S("select valor from rdegeral where matfun = ? and mesano = ? and codrde = ? and empresa = ? and tiporde = 0"),
        {chave.codigo, mesAno, codigo, chave.empresa});
    if (!existente.rows.empty()) {
        const Currency total = moeda(existente.rows.front()[0]) + valor;
        conexao.execute(S("update rdegeral set valor = ?, observacao = ? where matfun = ? and mesano = ? and codrde = ? "
                          "and empresa = ? and tiporde = 0"),
                        {QVariant::fromValue(total), ObservacaoPagoRescisao, chave.codigo, mesAno, codigo,
                         chave.empresa});
    } else {
        const auto cat = conexao.execute(
            S("select adc, extra, fgts, inss, ir, rsr, sindical, decimo, ferias from tabremdesc "
              "where codigo = ? and empresa = ?"),
            {codigo, chave.empresa});
        if (cat.rows.empty()) {
            ShowMessage(S("Código %1 não cadastrado na tabela de proventos/descontos: o item de %2 não foi gravado")
                            .arg(codigo, nome));
            return false;
        }
        const auto &c = cat.rows.front();
        conexao.execute(S("insert into rdegeral (codrde, matfun, empresa, mesano, tiporde, incadc, incextra, incfgts, "
                          "incinss, incirrf, incrsr, incsindical, decimo, ferias, quant, tipo, codset, valor, observacao) "
                          "values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                        {codigo, chave.codigo, chave.empresa, mesAno, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                         c[8], QVariant::fromValue(quant), f[1], QVariant::fromValue(valor), ObservacaoPagoRescisao});
    }
    conexao.execute(S("delete from rderes where codigo = ? and empresa = ? and viares = ? and codrde = ? and tipolan = ?"),
                    {chave.codigo, chave.empresa, chave.via, codRde, tipoLan});
    transacao.commit();
    return true;
}

QString AlternaOkItemRescisao(db::Connection &conexao, const ChaveRescisao &chave, const QString &codRde, int tipoLan)
{
    const std::vector<QVariant> k{chave.codigo, chave.empresa, chave.via, codRde, tipoLan};
    const auto r = conexao.execute(S("select cta_contabil from rderes where codigo = ? and empresa = ? and viares = ? "
                                     "and codrde = ? and tipolan = ?"),
                                   k);
    if (r.rows.empty())
        return {};
    const QString nova = r.rows.front()[0].toString().trimmed() == S("S") ? S("N") : S("S");
    std::vector<QVariant> p{nova};
    p.insert(p.end(), k.begin(), k.end());
    conexao.execute(S("update rderes set cta_contabil = ? where codigo = ? and empresa = ? and viares = ? "
                      "and codrde = ? and tipolan = ?"),
                    p);
    return nova;
}

#undef S

} // namespace zuzaz
