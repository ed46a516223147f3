-- Whether a company protects its employees' PDF files is one of its payroll parameters per
-- competence (KPXF_BASE_TEMPPAR.BDSENHAARQEMP), not a column of the company of its own: a company
-- that protected its files keeps doing so in every competence of its parameters, and one without
-- parameters gets a row from its first competence.
UPDATE KPXF_BASE_TEMPPAR P SET BDSENHAARQEMP = 1
 WHERE COALESCE(P.BDSENHAARQEMP, 0) <= 0
   AND EXISTS (SELECT 1 FROM TEMPRESAS E WHERE E.BDCODEMP = P.BDCODEMP AND E.BDSENHAPDFCOL = 'TRUE');

INSERT INTO KPXF_BASE_TEMPPAR (BDCODEMP, BDREFEMP, BDSENHAARQEMP)
SELECT E.BDCODEMP, COALESCE((SELECT MIN(R.BDREFEMP) FROM TEMPRESAS_REF R WHERE R.BDCODEMP = E.BDCODEMP), 190001), 1
  FROM TEMPRESAS E
 WHERE E.BDSENHAPDFCOL = 'TRUE'
   AND NOT EXISTS (SELECT 1 FROM KPXF_BASE_TEMPPAR P WHERE P.BDCODEMP = E.BDCODEMP);
