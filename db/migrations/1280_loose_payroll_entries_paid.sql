-- A worksheet entry of the loose payroll is paid once: the stored loose payroll of its type that
-- paid it writes its own date on it (its KPXF_EMP_TFOLHAAVULSA.BDDATAFA), and the other payrolls
-- of the type leave the entry out while that one is stored.
ALTER TABLE KPXF_EMP_TPLANLANC_FA ADD BDDATAFA DATE;
