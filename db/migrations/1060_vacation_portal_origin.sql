-- Which screen or process wrote a vacation's row for the web HR portal.
ALTER TABLE KPXF_EMP_NORDA_FERIAS ADD BDORIGEM VARCHAR(60);
