#include "DocumentosRescisao.h"

#include "Rescisao.h"
#include "data/RotinasTexto.h"
#include "platform/currency/DisplayMask.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

#define S QStringLiteral

TituloTermo TituloTermoRescisao(int status, int via)
{
    if (status == 2)
        return {QString::number(via) + S(" - TERMO DE ADIANTAMENTO RESCISÃO CONTRATO DE TRABALHO"), 30};
    if (via == 2 && status == 1)
        return {S("TERMO DE RESCISÃO COMPLEMENTAR DO CONTRATO DE TRABALHO"), 60};
    return {S("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO"), 0};
}

QString CabecalhoGrupoItens(int tipoRde)
{
    return tipoRde == 0 ? S("V E N C I M E N T O S") : S("D E S C O N T O S");
}

QString TextoItemTermo(const QString &descricaoCampo, const QString &descricaoCatalogo, const QString &observacao)
{
    QString t = descricaoCampo.trimmed().isEmpty() ? descricaoCatalogo.trimmed() : descricaoCampo.trimmed();
    if (!observacao.trimmed().isEmpty())
        t += S("(") + observacao.trimmed() + S(")");
    return t;
}

QString ReferenciaItemTermo(const Currency &quant, const QString &tipoPag)
{
    return StrZero(quant.raw() / Currency::Scale, 2) + tipoPag.trimmed();
}

QString EspacaTexto(const QString &texto)
{
    QString r;
    const QString t = texto.left(60);
    for (int i = 0; i < 60; ++i)
        r += (i < t.size() ? t.at(i) : QLatin1Char(' ')) + S("   ");
    return r;
}

QString CnpjFormatado(const QString &cnpj)
{
    const QString d = SoDigitos(cnpj);
    if (d.size() != 14)
        return cnpj.trimmed();
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4)
           + QLatin1Char('-') + d.mid(12, 2);
}

QString CepFormatado(const QString &cep)
{
    const QString d = SoDigitos(cep);
    return d.size() == 8 ? d.left(5) + QLatin1Char('-') + d.mid(5) : cep.trimmed();
}

QString EnderecoComNumero(const QString &endereco, const QString &numero)
{
    const QString e = endereco.trimmed();
    const QString n = numero.trimmed();
    return n.isEmpty() ? e : e + S(", ") + n;
}

QStringList MesesSeguroDesemprego(const QDate &saida)
{
    QStringList r;
    for (int antes = 3; antes >= 1; --antes) {
        const int m = ((saida.month() - 1 - antes) % 12 + 12) % 12 + 1;
        r << StrZero(m, 2);
    }
    return r;
}

int JornadaSeguroDesemprego(int jornada)
{
    if (jornada <= 24)
        return jornada;
    return (jornada + 2) / 5;  // rounded to the nearest hour, halves up
}

QString ValorSeguroDesemprego(const Currency &valor)
{
    // the form prints the point, as the request's cells expect
    return report::formatMask(valor, S("000000.00")).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString AvisoSeguroDesemprego(const QDate &aviso, const QDate &saida)
{
    return aviso.isValid() && saida.isValid() && aviso >= saida ? S("1") : S("2");
}

QString FraseReducaoAviso(const QString &reducao, int diasAntes)
{
    if (reducao.trimmed() == S("2"))
        return S("Redução de jornada de trabalho por 02 horas diárias");
    return S("Ausência ao serviço por ") + StrZero(diasAntes, 2) + S(" dias, sem haver prejuizo do salário integral");
}

QVariantMap LeFichaRescisao(db::Connection &conexao, const ChaveRescisao &chave)
{
    const auto r = conexao.execute(
        S("select r.*, f.nome as f_nome, f.pis as f_pis, f.endereco as f_endereco, f.numero as f_numero, "
          "f.bairro as f_bairro, f.nomcid as f_nomcid, f.uf as f_uf, f.numcep as f_numcep, f.ctps as f_ctps, "
          "f.serie as f_serie, f.ufctps as f_ufctps, f.cpf as f_cpf, f.dnascto as f_dnascto, f.mae as f_mae, "
          "f.codcat as f_codcat, f.codsin as f_codsin, f.cnpjsind as f_cnpjsind, f.fone as f_fone, f.sexo as f_sexo, "
          "f.grau as f_grau, f.jornada as f_jornada, f.bcosal as f_bcosal, f.agesal as f_agesal, "
          "f.admissao as f_admissao, f.funcao as f_funcao, "
          "e.cnpj as e_cnpj, e.nome as e_nome, e.rsocial as e_rsocial, e.endereco as e_endereco, e.numero as e_numero, "
          "e.bairro as e_bairro, "
          "(select first 1 a.data_aviso from rescisao_aviso a where a.matfun = r.codigo and a.empresa = r.empresa "
          "and a.data_canc is null order by a.data_aviso desc, a.codigo desc) as aviso_dado, "
          "e.cidade as e_cidade, e.uf as e_uf, e.numcep as e_numcep, e.codirrf as e_codirrf, e.atividade as e_atividade, "
          "o.descricao as causa, o.codsaque, o.imp_aviso, "
          "(select first 1 tc.descricao from tipocontrato tc where tc.codigo = f.codcon and tc.empresa = f.emp) "
          "as tipocontrato, "
          "(select first 1 c.tb01cat_desc from tb01_categoria c where c.tb01cat_cod = f.codcat) as categoria, "
          "(select first 1 s.nome from sindicatos s where s.cnpj = f.cnpjsind) as sindicato, "
          "cs.codcbo, (select first 1 cb.descricao from cbo_cargos cb where cb.codigo = cs.codcbo) as descbo "
          "from rescisoes r "
          "inner join funcionarios f on f.codigo = r.codigo and f.emp = r.empresa "
          "inner join empresa e on e.codigo = r.empresa "
          "left join taboco o on o.codigo = r.codaft "
          "left join cargossalarios cs on cs.codigo = f.funcao and cs.empresa = f.emp and cs.tabela = e.tabsalarios "
          "where r.codigo = ? and r.empresa = ? and r.viares = ?"),
        {chave.codigo, chave.empresa, chave.via});
    QVariantMap m;
    if (r.rows.empty())
        return m;
    for (size_t i = 0; i < r.columns.size(); ++i)
        m.insert(r.columns[i].name.toUpper(), r.rows.front()[i]);
    return m;
}

QVariantMap LeFichaAviso(db::Connection &conexao, int empresa, int matFun)
{
    const auto r = conexao.execute(
        S("select first 1 a.*, f.nome as f_nome, f.ctps as f_ctps, f.serie as f_serie, f.admissao as f_admissao, "
          "cs.nomecargo, e.nome as e_nome, e.cnpj as e_cnpj, e.endereco as e_endereco, e.bairro as e_bairro, "
          "e.cidade as e_cidade, e.uf as e_uf, e.numcep as e_numcep "
          "from rescisao_aviso a "
          "inner join funcionarios f on f.codigo = a.matfun and f.emp = a.empresa "
          "inner join empresa e on e.codigo = a.empresa "
          "left join cargossalarios cs on cs.codigo = f.funcao and cs.empresa = f.emp and cs.tabela = e.tabsalarios "
          "where a.matfun = ? and a.empresa = ? order by a.data_aviso desc, a.codigo desc"),
        {matFun, empresa});
    QVariantMap m;
    if (r.rows.empty())
        return m;
    for (size_t i = 0; i < r.columns.size(); ++i)
        m.insert(r.columns[i].name.toUpper(), r.rows.front()[i]);
    return m;
}

void AtualizaCamposItensRescisao(db::Connection &conexao, const ChaveRescisao &chave)
{
    db::TransactionScope transacao(conexao);
    conexao.execute(S("update rderes r set r.codres = (select first 1 c.codres from rescisoes_campos c "
                      "where c.codrde = r.codrde order by c.codigo) "
                      "where r.codigo = ? and r.empresa = ? and r.viares = ? "
                      "and exists (select 1 from rescisoes_campos c where c.codrde = r.codrde)"),
                    {chave.codigo, chave.empresa, chave.via});
    transacao.commit();
}

#undef S

} // namespace zuzaz
