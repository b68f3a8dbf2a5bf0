#include "EspelhoWeb.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

#define S QStringLiteral

namespace {

QVariant codigoNoEspelho(db::Connection &espelho, const QString &tabela, const QVariant &codAnt)
{
    const auto r = espelho.execute(S("SELECT FIRST 1 CODIGO FROM %1 WHERE CODANT = ?").arg(tabela),
                                   {codAnt.toString().trimmed()});
    return r.rows.empty() ? QVariant(0) : r.rows[0][0];
}

QVariant texto(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

} // namespace

QString ClasseDoNivel(int nivel)
{
    static const QString letras = S("ABCDEFGHIJKLMNOPQRSTUVWXYX");
    const int i = std::max(nivel, 1);
    return i > letras.size() ? QString() : letras.mid(i - 1, 1);
}

QString MesEspelho(const QString &mesAno)
{
    return mesAno.mid(2, 4) + mesAno.left(2);
}

bool ImportaFuncionarioEspelho(db::Connection &principal, db::Connection &espelho, int empresa, int codigo)
{
    const auto f = principal.execute(
        S("SELECT CODIGO, EMP, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, NUMCEP, FONE, CELULAR, ESTCIV, SEXO, "
          "GRAU, DNASCTO, CONJUGE, PAI, MAE, CPF, CTPS, SERIE, UFCTPS, PIS, ADMISSAO, CODCON, FUNCAO, SETOR, "
          "NIVSAL, CODAFT FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
        {codigo, empresa});
    if (f.rows.empty())
        return false;
    const auto &r = f.rows[0];
    auto v = [&](const char *coluna) { return r[size_t(f.columnIndex(QLatin1String(coluna)))]; };
    db::TransactionScope tr(espelho);
    if (!espelho.execute(S("SELECT 1 FROM FUNCIONARIOS WHERE CODIGO = ?"), {codigo}).rows.empty()) {
        espelho.execute(S("UPDATE FUNCIONARIOS SET COD_OCORRENCIA = ? WHERE CODIGO = ?"), {v("CODAFT"), codigo});
        tr.commit();
        return true;
    }
    espelho.execute(
        S("INSERT INTO FUNCIONARIOS (CODIGO, EMPRESA, NOME, LOGRADOURO, NUMERO, COMPLEMENTO, BAIRRO, CEP, FONE, "
          "CELULAR, ESTCIV, SEXO, GRAU, DNASCTO, CONJUGE, PAI, MAE, CPF, CTPS, SERIE, UF_CTPS, PIS, ADMISSAO, "
          "CONTRATO, FUNCAO, SETOR, CLASSE, COD_OCORRENCIA) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v("CODIGO"), v("EMP"), texto(v("NOME")), texto(v("ENDERECO")), texto(v("NUMERO")), texto(v("COMPLEMENTO")),
         texto(v("BAIRRO")), texto(v("NUMCEP")), texto(v("FONE")), texto(v("CELULAR")),
         v("ESTCIV").isNull() ? QVariant() : QVariant(QString::number(v("ESTCIV").toInt())),
         v("SEXO").toInt() != 0 ? S("F") : S("M"), texto(v("GRAU")), v("DNASCTO"), texto(v("CONJUGE")),
         texto(v("PAI")), texto(v("MAE")), texto(v("CPF")), texto(v("CTPS")), texto(v("SERIE")), texto(v("UFCTPS")),
         texto(v("PIS")), v("ADMISSAO"), v("CODCON"), codigoNoEspelho(espelho, S("FUNCIONARIOS_FUNCOES"), v("FUNCAO")),
         codigoNoEspelho(espelho, S("SETORES"), v("SETOR")), ClasseDoNivel(v("NIVSAL").toInt()), v("CODAFT")});
    tr.commit();
    return true;
}

bool ImportaFolhaEspelho(db::Connection &principal, db::Connection &espelho, int empresa, int matFun,
                         const QString &mesAno)
{
    const QString mes = MesEspelho(mesAno);
    if (!espelho.execute(S("SELECT FIRST 1 1 FROM ZUZAZ_ESPELHO WHERE MATRICULA = ? AND EMPRESA = ? AND MESANO = ?"),
                         {matFun, empresa, mes})
             .rows.empty())
        return false;
    const auto f = principal.execute(
        S("SELECT BASEXT, BASFGTS, BASINSS, BASIRRF, BASEMP, BRUTO, DESCTO, LIQUIDO, SALMES, LOTE, STATUS, CODCON, "
          "CODAFT, FUNCAO, CODSET FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
        {matFun, empresa, mesAno});
    if (f.rows.empty())
        return false;
    const auto &r = f.rows[0];
    auto v = [&](const char *coluna) { return r[size_t(f.columnIndex(QLatin1String(coluna)))]; };
    const auto nomeMes = principal.execute(S("SELECT NOME FROM MESES WHERE MES = ?"), {mesAno.left(2).toInt()});
    const Currency basFgts = Currency::fromVariant(v("BASFGTS")).value_or(Currency());
    const auto itens = principal.execute(
        S("SELECT CODRDE, INCEXTRA, INCFGTS, INCINSS, INCIRRF, OBSERVACAO, TOTPARC, QUANT, TIPO, TIPORDE, VALOR "
          "FROM RDEGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? ORDER BY CODRDE"),
        {matFun, mesAno, empresa});

    db::TransactionScope tr(espelho);
    const QVariant funcao = codigoNoEspelho(espelho, S("FUNCIONARIOS_FUNCOES"), v("FUNCAO"));
    const QVariant setor = codigoNoEspelho(espelho, S("SETORES"), v("CODSET"));
    espelho.execute(
        S("INSERT INTO ZUZAZ_ESPELHO (EMPRESA, MATRICULA, MESANO, MES, TIPO, BASE_EXTRAS, BASE_FGTS, BASE_INSS, "
          "BASE_IRRF, BASE_EMPRESA, BRUTO, DESCONTOS, LIQUIDO, SALARIO_MES, FGTS, LOTE, STATUS, CONTRATO, "
          "COD_OCORRENCIA, COD_FUNCAO, FUNCAO, COD_SETOR, SETOR) "
          "VALUES (?, ?, ?, ?, 'M', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {empresa, matFun, mes, nomeMes.rows.empty() ? QVariant() : texto(nomeMes.rows[0][0]), v("BASEXT"),
         v("BASFGTS"), v("BASINSS"), v("BASIRRF"), v("BASEMP"), v("BRUTO"), v("DESCTO"), v("LIQUIDO"), v("SALMES"),
         QVariant::fromValue(basFgts.percent(Currency::fromInt(8)).rounded(2, Rounding::HalfAwayZero)), v("LOTE"),
         v("STATUS"), v("CODCON"), v("CODAFT"), funcao, funcao, setor, setor});
    for (const auto &i : itens.rows) {
        auto c = [&](const char *coluna) { return i[size_t(itens.columnIndex(QLatin1String(coluna)))]; };
        espelho.execute(S("INSERT INTO ZUZAZ_REMDESC (COD_REMDESC, EMPRESA, MATRICULA, MESANO, INC_EXTRA, INC_FGTS, "
                          "INC_INSS, INC_IRRF, OBSERVACAO, PARCELA, QUANTIDADE, TIPO_LANC, TIPO_REMDESC, VALOR) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {texto(c("CODRDE")), empresa, matFun, mes, texto(c("INCEXTRA")), texto(c("INCFGTS")),
                         texto(c("INCINSS")), texto(c("INCIRRF")), texto(c("OBSERVACAO")), texto(c("TOTPARC")),
                         c("QUANT"), c("TIPO"), c("TIPORDE"), c("VALOR")});
    }
    tr.commit();
    return true;
}

} // namespace zuzaz
