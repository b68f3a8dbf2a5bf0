-- Whether the header's INSS and IRRF wait for another link of the same person (the same
-- CPF): "S" when its calculation found another link of the month not calculated yet (it
-- wrote neither tax), or when another link calculated after it found it without its share
-- (its figures are out of date). The release refuses such a header; the link's next
-- calculation with every link of the month present clears it. It stays with the open
-- month: the history (FOLGERAL) never takes it. Headers written before the column existed
-- keep it empty.
ALTER TABLE FOLMES ADD IMPOSTOS_PENDENTES CHAR(1);

-- A month an older version calculated: a header of an ordinary month not released, with
-- calculated items and an INSS base but no INSS, of a person with another header in the
-- month, was calculated while that other link was not calculated yet (or before it): it
-- is marked, so that it is calculated again before it is released. The 13th-salary runs
-- ("13", "14") never wait for another link.
UPDATE FOLMES F SET IMPOSTOS_PENDENTES = 'S'
WHERE F.STATUS < 2 AND F.IMPOSTOS_PENDENTES IS NULL AND SUBSTRING(F.MESANO FROM 1 FOR 2) BETWEEN '01' AND '12'
  AND COALESCE(F.INSS, 0) = 0 AND COALESCE(F.BASINSS, 0) > 0
  AND EXISTS (SELECT 1 FROM RDEMES R WHERE R.MATFUN = F.MATFUN AND R.EMPRESA = F.EMPRESA AND R.MESANO = F.MESANO
              AND R.TIPO = 0)
  AND EXISTS (SELECT 1 FROM FUNCIONARIOS U JOIN FUNCIONARIOS O ON O.CPF = U.CPF
              AND NOT (O.CODIGO = U.CODIGO AND O.EMP = U.EMP)
              JOIN FOLMES G ON G.MATFUN = O.CODIGO AND G.EMPRESA = O.EMP AND G.MESANO = F.MESANO
              WHERE U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA AND TRIM(U.CPF) <> '');
