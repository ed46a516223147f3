-- The entries of the loose payrolls stored before they were marked: each was paid by the first
-- stored payroll of its type in its month dated on or after it, the first that read it (a payroll
-- reads the entries of its month up to its own date, a company-wide run those of its date).
UPDATE KPXF_EMP_TPLANLANC_FA P
   SET P.BDDATAFA = (SELECT MIN(F.BDDATAFA) FROM KPXF_EMP_TFOLHAAVULSA F
                      WHERE F.BDCODEMP = P.BDCODEMP AND F.BDCODCOL = P.BDCODCOL AND F.BDCODTCA = P.BDCODTCA
                        AND F.BDDATAFA >= P.BDDATALANCFA
                        AND EXTRACT(YEAR FROM F.BDDATAFA) = EXTRACT(YEAR FROM P.BDDATALANCFA)
                        AND EXTRACT(MONTH FROM F.BDDATAFA) = EXTRACT(MONTH FROM P.BDDATALANCFA))
 WHERE P.BDDATAFA IS NULL;
