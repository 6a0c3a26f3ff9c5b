// The page offline: the service worker (service_worker.js) keeps its files
// and serves them without network. A build it has not seen takes over on the
// next visit (the browser may look for one as soon as the page opens); the
// page then tells so through onUpdated(). Returns the function that
// registers the worker, for once the page works: the files it fetches do not
// slow the first start.
export function keepOffline(onUpdated) {
  if (!('serviceWorker' in navigator))
    return () => { };
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (updating)
      onUpdated();
  });
  // Where it is refused (a private window, a host without HTTPS), the page
  // simply needs the network.
  return () => navigator.serviceWorker.register('service_worker.js').catch(() => { });
}
